// The instrument hosted directly by the framework's VST2 hosting, in this process.
#pragma once

#include "BlockProcessor.h"
#include "MidiLoad.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <string>

namespace quorvel_bench
{

/** Loads the VST 2.4 instrument at `path` and prepares it for stereo blocks of `blockSize`
    samples. On the framework's message thread. Throws std::runtime_error when it does not load. */
class DirectPath final : public BlockProcessor
{
public:
    DirectPath (const std::string& path, double sampleRate, int blockSize);

    void prepareBlock (int index) override;
    void processBlock() noexcept override;
    float lastOutputPeak() const override;

private:
    juce::AudioPluginFormatManager formats;
    std::unique_ptr<juce::AudioPluginInstance> instrument;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    MidiLoad load;
};

} // namespace quorvel_bench
