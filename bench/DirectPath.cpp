#include "DirectPath.h"

#include <stdexcept>

namespace quorvel_bench
{

namespace
{
// Room for the largest block of events, as the bridge reserves its own.
constexpr int midiBufferBytes = 16384;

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

DirectPath::DirectPath (const std::string& path, double sampleRateToUse, int blockSizeToUse)
    : instrument (loadInstrument (formats, path, sampleRateToUse, blockSizeToUse)),
      sampleRate (sampleRateToUse),
      blockSize (blockSizeToUse),
      buffer (juce::jmax (2, instrument->getTotalNumInputChannels(), instrument->getTotalNumOutputChannels()), blockSize),
      load (blockSizeToUse)
{
    transport.setSampleRate (sampleRate);
    instrument->setPlayHead (this);
    instrument->prepareToPlay (sampleRate, blockSize);
    midi.ensureSize (midiBufferBytes);
}

void DirectPath::prepareBlock (int index)
{
    buffer.clear();
    midi.clear();

    for (const auto& event : load.eventsOf (index))
        midi.addEvent (event.data.data(), int (event.length), int (event.sample));

    transport.moveTo (int64_t (index) * blockSize, true);
    transportPosition.read (transport, sampleRate, position);
}

void DirectPath::processBlock() noexcept
{
    // The bridge flushes denormals for the hosted instrument; so does this path, so that the
    // instrument runs in the same floating-point mode, and as fast, on both.
    const juce::ScopedNoDenormals noDenormals;
    instrument->processBlock (buffer, midi);
}

float DirectPath::lastOutputPeak() const
{
    return buffer.getMagnitude (0, buffer.getNumSamples());
}

} // namespace quorvel_bench
