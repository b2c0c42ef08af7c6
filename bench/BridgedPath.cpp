#include "BridgedPath.h"

#include <algorithm>

namespace quorvel_bench
{

BridgedPath::BridgedPath (const aaxhost::Bundle& bundle, const AAX_SEffectRecord& effect,
                          double sampleRate, int maxBlockSize, int blockSizeToUse)
    : instance (bundle, effect),
      processProcedure (effect.components.front().processProc),
      context (effect.components.front(), instance.numInputChannels(), instance.numOutputChannels(), maxBlockSize),
      blockSize (blockSizeToUse),
      load (blockSizeToUse)
{
    instance.initialise (sampleRate, maxBlockSize);
    context.resetPrivateData (instance.effectParameters());
    packets.reserve (size_t (MidiLoad::maxEventsPerBlock()));
}

void BridgedPath::prepareBlock (int index)
{
    packets.clear();

    for (const auto& event : load.eventsOf (index))
    {
        auto& packet = packets.emplace_back();
        packet.mTimestamp = uint32_t (event.sample);
        packet.mLength = event.length;
        std::copy (event.data.begin(), event.data.end(), packet.mData);
    }

    context.prepareBlock (nullptr, blockSize, packets.data(), uint32_t (packets.size()), false);
    instance.transport().moveTo (int64_t (index) * blockSize, true);
}

void BridgedPath::processBlock() noexcept
{
    void* const instances[] = { context.slots() };
    processProcedure (instances, instances + 1);
}

float BridgedPath::lastOutputPeak() const
{
    juce::AudioBuffer<float> outputs (instance.numOutputChannels(), blockSize);
    context.copyOutputs (outputs.getArrayOfWritePointers(), blockSize);
    return outputs.getMagnitude (0, blockSize);
}

} // namespace quorvel_bench
