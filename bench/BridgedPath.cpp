#include "BridgedPath.h"

#include <algorithm>

namespace quorvel_bench
{

namespace
{
constexpr size_t numCommands = 3;
} // namespace

BridgedPath::BridgedPath (const aaxhost::Bundle& bundle, const AAX_SEffectRecord& effect,
                          double sampleRate, int maxBlockSize, int blockSizeToUse, bool commandReports)
    : instance (bundle, effect),
      processProcedure (effect.components.front().processProc),
      context (effect.components.front(), instance.numInputChannels(), instance.numOutputChannels(), maxBlockSize),
      blockSize (blockSizeToUse),
      load (blockSizeToUse)
{
    if (commandReports)
        automation = std::make_unique<aaxhost::AutomationLog> (instance);

    instance.initialise (sampleRate, maxBlockSize);
    context.resetPrivateData (instance.effectParameters());
    packets.reserve (size_t (MidiLoad::maxEventsPerBlock()) + numCommands);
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

    if (automation != nullptr)
    {
        // Control changes on channel 16: begin an edit of parameter 0, take a value (0.25 and
        // 0.75 in turn) and report it, end the edit.
        const uint8_t value = index % 2 == 0 ? 48 : 80;
        const uint8_t commands[numCommands][2] { { 20, 0 }, { 30, value }, { 21, 0 } };

        for (const auto& command : commands)
            packets.push_back ({ 0, 3, { 0xbf, command[0], command[1], 0 }, 0 });

        automation->beforeBlock();
        automation->poll();
        automation->writeTo (reports);
        reports.str ({});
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
