#include "WavFiles.h"

#include "FilePath.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <limits>
#include <memory>
#include <stdexcept>

namespace aaxhost
{

WavContents readWav (const std::string& path)
{
    auto stream = std::make_unique<juce::FileInputStream> (fileAt (path));

    if (! stream->openedOk())
        throw std::runtime_error ("cannot read WAV file " + path);

    std::unique_ptr<juce::AudioFormatReader> reader (juce::WavAudioFormat().createReaderFor (stream.release(), true));

    if (reader == nullptr || reader->lengthInSamples > std::numeric_limits<int>::max())
        throw std::runtime_error ("cannot read WAV file " + path);

    WavContents contents;
    contents.sampleRate = reader->sampleRate;
    contents.samples.setSize (int (reader->numChannels), int (reader->lengthInSamples));

    if (! reader->read (&contents.samples, 0, contents.samples.getNumSamples(), 0, true, true))
        throw std::runtime_error ("cannot read WAV file " + path);

    return contents;
}

void writeFloatWav (const std::string& path, const juce::AudioBuffer<float>& samples, double sampleRate)
{
    auto stream = std::make_unique<juce::FileOutputStream> (fileAt (path));

    if (! stream->openedOk())
        throw std::runtime_error ("cannot write " + path + ": " + stream->getStatus().getErrorMessage().toStdString());

    // A file output stream appends to an existing file: start it afresh.
    if (! stream->setPosition (0) || stream->truncate().failed())
        throw std::runtime_error ("cannot write " + path);

    std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (stream.get(), sampleRate,
                                                                                             unsigned (samples.getNumChannels()),
                                                                                             32, {}, 0));
    if (writer == nullptr)
        throw std::runtime_error ("cannot write " + path + ": no WAV writer for " + std::to_string (samples.getNumChannels()) + " channels");

    stream.release();   // the writer owns it now

    if (! writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()))
        throw std::runtime_error ("cannot write " + path);
}

} // namespace aaxhost
