// The instrument hosted directly by the framework's VST2 hosting, in this process.
#pragma once

#include "BlockProcessor.h"
#include "MidiLoad.h"

#include <Transport.h>
#include <TransportPosition.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <string>

namespace quorvel_bench
{

/** Loads the VST 2.4 instrument at `path` and prepares it for stereo blocks of `blockSize`
    samples. Its play head answers the position that a transport like the bridged host's has at
    each block, worked out before the block as a host does. On the framework's message thread.
    Throws std::runtime_error when it does not load. */
class DirectPath final : public BlockProcessor,
                         private juce::AudioPlayHead
{
public:
    DirectPath (const std::string& path, double sampleRate, int blockSize);

    void prepareBlock (int index) override;
    void processBlock() noexcept override;
    float lastOutputPeak() const override;

private:
    juce::Optional<PositionInfo> getPosition() const override { return position; }

    juce::AudioPluginFormatManager formats;
    std::unique_ptr<juce::AudioPluginInstance> instrument;
    double sampleRate;
    int blockSize;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    MidiLoad load;
    aaxhost::Transport transport;
    AAXClasses::TransportPosition transportPosition;
    PositionInfo position;
};

} // namespace quorvel_bench
