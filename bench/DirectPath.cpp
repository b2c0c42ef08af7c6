#include "DirectPath.h"

#include <stdexcept>

namespace quorvel_bench
{

namespace
{
constexpr int midiBufferBytes = 4096;

std::unique_ptr<juce::AudioPluginInstance> loadInstrument (juce::AudioPluginFormatManager& formats, const std::string& path,
                                                           double sampleRate, int blockSize)
{
    formats.addFormat (new juce::VSTPluginFormat());

    juce::PluginDescription description;
    description.pluginFormatName = "VST";
    description.fileOrIdentifier = juce::String::fromUTF8 (path.c_str());

    juce::String error;
    auto instrument = formats.createPluginInstance (description, sampleRate, blockSize, error);

    if (instrument == nullptr)
        throw std::runtime_error ("cannot load " + path + ": " + error.toStdString());

    return instrument;
}
} // namespace

DirectPath::DirectPath (const std::string& path, double sampleRate, int blockSize)
    : instrument (loadInstrument (formats, path, sampleRate, blockSize)),
      buffer (juce::jmax (2, instrument->getTotalNumInputChannels(), instrument->getTotalNumOutputChannels()), blockSize),
      load (blockSize)
{
    instrument->prepareToPlay (sampleRate, blockSize);
    midi.ensureSize (midiBufferBytes);
}

void DirectPath::prepareBlock (int index)
{
    buffer.clear();
    midi.clear();

    for (const auto& event : load.eventsOf (index))
        midi.addEvent (event.data.data(), int (event.length), int (event.sample));
}

void DirectPath::processBlock() noexcept
{
    instrument->processBlock (buffer, midi);
}

float DirectPath::lastOutputPeak() const
{
    return buffer.getMagnitude (0, buffer.getNumSamples());
}

} // namespace quorvel_bench
