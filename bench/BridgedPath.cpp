#include "BridgedPath.h"

#include <algorithm>

namespace quorvel_bench
{

namespace
{
constexpr size_t maxPacketsPerBlock = 16;
} // namespace

BridgedPath::BridgedPath (const aaxhost::Bundle& bundle, const AAX_SEffectRecord& effect,
                          double sampleRate, int maxBlockSize, int blockSizeToUse)
    : instance (bundle, effect),
      blockSize (blockSizeToUse),
      outputs (instance.numOutputChannels(), blockSize),
      packets (maxPacketsPerBlock),
      load (blockSizeToUse)
{
    instance.initialise (sampleRate, maxBlockSize);
}

void BridgedPath::prepareBlock (int index)
{
    const auto& events = load.eventsOf (index);
    numPackets = uint32_t (std::min (events.size(), packets.size()));

    for (uint32_t i = 0; i < numPackets; ++i)
    {
        auto& packet = packets[i];
        packet.mTimestamp = uint32_t (events[i].sample);
        packet.mLength = events[i].length;
        std::copy (events[i].data.begin(), events[i].data.end(), packet.mData);
    }

    instance.transport().moveTo (int64_t (index) * blockSize, true);
}

void BridgedPath::processBlock() noexcept
{
    instance.process (nullptr, outputs.getArrayOfWritePointers(), blockSize, packets.data(), numPackets, false);
}

float BridgedPath::lastOutputPeak() const
{
    return outputs.getMagnitude (0, blockSize);
}

} // namespace quorvel_bench
