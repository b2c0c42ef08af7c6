// The least the bridge must do per block, alone: what the overhead is measured against.
#pragma once

#include "BlockProcessor.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace quorvel_bench
{

/** Per block of `blockSize` samples: takes and releases a lock like a processor's callback lock,
    switches the denormal guard on and off, and copies two channels in and two channels out. */
class FloorPath final : public BlockProcessor
{
public:
    explicit FloorPath (int blockSize);

    void prepareBlock (int) override {}
    void processBlock() noexcept override;
    float lastOutputPeak() const override;

private:
    juce::CriticalSection lock;
    juce::AudioBuffer<float> inputs, channels, outputs;
};

} // namespace quorvel_bench
