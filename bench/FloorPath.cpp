/*
 * Copies a silent stereo block from inputs to channels and on to outputs, under a lock that
 * nothing else here takes, so that its time holds no instrument's work.
 */
#include "FloorPath.h"

#include <cstring>

namespace quorvel_bench
{

FloorPath::FloorPath (int blockSize)
    : inputs (2, blockSize), channels (2, blockSize), outputs (2, blockSize)
{
    // AudioBuffer does not clear its memory when constructed; zeroed here, the copies carry
    // silence and the peak is 0.
    inputs.clear();
    channels.clear();
    outputs.clear();
}

void FloorPath::processBlock() noexcept
{
    const juce::ScopedLock locked (lock);
    const juce::ScopedNoDenormals noDenormals;
    const auto bytes = size_t (inputs.getNumSamples()) * sizeof (float);

    for (int c = 0; c < 2; ++c)
        std::memcpy (channels.getWritePointer (c), inputs.getReadPointer (c), bytes);

    for (int c = 0; c < 2; ++c)
        std::memcpy (outputs.getWritePointer (c), channels.getReadPointer (c), bytes);
}

float FloorPath::lastOutputPeak() const
{
    return outputs.getMagnitude (0, outputs.getNumSamples());
}

} // namespace quorvel_bench
