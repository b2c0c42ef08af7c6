// The instrument played through the plug-in bundle's process procedure, driven by the host core.
#pragma once

#include "BlockProcessor.h"
#include "MidiLoad.h"

#include <AutomationLog.h>
#include <Instance.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <sstream>
#include <vector>

namespace quorvel_bench
{

/** An instance of `effect` initialised for blocks of up to `maxBlockSize` samples, run on
    stereo blocks of `blockSize` samples with silent input while the transport plays. With
    `commandReports`, every block also asks the automating instrument to report an edit of its
    first parameter (a touch, a new value and a release) from inside its processing, and the
    host's automation log takes the reports. The bundle must outlive the path. Throws
    std::runtime_error when the plug-in refuses. */
class BridgedPath final : public BlockProcessor
{
public:
    BridgedPath (const aaxhost::Bundle& bundle, const AAX_SEffectRecord& effect,
                 double sampleRate, int maxBlockSize, int blockSize, bool commandReports = false);

    void prepareBlock (int index) override;
    void processBlock() noexcept override;
    float lastOutputPeak() const override;

private:
    std::unique_ptr<aaxhost::AutomationLog> automation;    // goes after the instance has uninitialised
    aaxhost::Instance instance;
    int blockSize;
    juce::AudioBuffer<float> outputs;
    std::vector<AAX_CMidiPacket> packets;
    uint32_t numPackets = 0;
    MidiLoad load;
    std::ostringstream reports;     // what the automation log writes out, between blocks
};

} // namespace quorvel_bench
