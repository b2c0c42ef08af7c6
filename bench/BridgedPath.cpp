/*
 * Splits each block in two: prepareBlock gathers what the host hands over, and processBlock makes
 * only the process call, so that preparation stays out of its time. They share packets and
 * numPackets, refilled for every block, and outputs, which lastOutputPeak reads afterwards. Each
 * processBlock therefore needs its own prepareBlock first.
 */
#include "BridgedPath.h"

#include <algorithm>

namespace quorvel_bench
{

namespace
{
constexpr size_t maxPacketsPerBlock = 16;
constexpr size_t numCommands = 3;
} // namespace

BridgedPath::BridgedPath (const aaxhost::Bundle& bundle, const AAX_SEffectRecord& effect,
                          double sampleRate, int maxBlockSize, int blockSizeToUse, bool commandReports)
    : instance (bundle, effect),
      blockSize (blockSizeToUse),
      outputs (instance.numOutputChannels(), blockSize),
      packets (maxPacketsPerBlock),
      load (blockSizeToUse)
{
    // Made here and not in the initialiser list: automation is declared before instance, so there
    // it would be handed an instance not yet constructed.
    if (commandReports)
        automation = std::make_unique<aaxhost::AutomationLog> (instance);

    instance.initialise (sampleRate, maxBlockSize);
}

void BridgedPath::prepareBlock (int index)
{
    const auto& events = load.eventsOf (index);
    numPackets = uint32_t (std::min (events.size(), packets.size() - numCommands));

    for (uint32_t i = 0; i < numPackets; ++i)
    {
        auto& packet = packets[i];
        packet.mTimestamp = uint32_t (events[i].sample);
        packet.mLength = events[i].length;
        std::copy (events[i].data.begin(), events[i].data.end(), packet.mData);
    }

    if (automation != nullptr)
    {
        // Control changes on channel 16: begin an edit of parameter 0, take a value (0.25 and
        // 0.75 in turn) and report it, end the edit.
        const uint8_t value = index % 2 == 0 ? 48 : 80;
        const uint8_t commands[numCommands][2] { { 20, 0 }, { 30, value }, { 21, 0 } };

        for (const auto& command : commands)
            packets[numPackets++] = { 0, 3, { 0xbf, command[0], command[1], 0 }, 0 };

        automation->beforeBlock();
        automation->poll();
        automation->writeTo (reports);
        // Emptied every block, so that the text does not pile up over a run.
        reports.str ({});
    }

    // Widened before the multiplication, so that a long run does not overflow int; block 10 of 512
    // samples starts at 5120.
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
