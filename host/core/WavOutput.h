// The rendered WAV file, written as the rendering goes to a temporary file beside it and moved
// into place only when it is complete.
#pragma once

#include "RenderStreams.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <string>

namespace aaxhost
{

class WavOutput final : public RenderOutput
{
public:
    /** Makes a hidden temporary file in the folder of `path`, so that the folder is known to
        be writable before anything is rendered. Throws std::runtime_error saying why when
        `path` is a folder, its folder does not exist or the file cannot be made. Destroying
        the object removes the temporary file unless it was committed: a rendering that fails
        leaves neither a partial file nor a changed one. */
    explicit WavOutput (const std::string& path);

    WavOutput (const WavOutput&) = delete;
    WavOutput& operator= (const WavOutput&) = delete;

    /** Starts the file: 32-bit float samples (so that every sample reads back exactly) of
        `numChannels` channels at `sampleRate`. Throws std::runtime_error when it cannot. */
    void start (int numChannels, double sampleRate);

    /** After `start`: appends samples of as many channels as started. */
    void write (const float* const* channels, int numChannels, int numSamples) override;

    /** Finishes the file, checks that it reads back with every sample written, and moves it to
        `path`, replacing any file there. Throws std::runtime_error when it cannot. */
    void commit();

private:
    std::string path;
    juce::TemporaryFile temporary;
    juce::FileOutputStream* stream = nullptr;            ///< owned by the writer
    std::unique_ptr<juce::AudioFormatWriter> writer;     ///< closed before the temporary file goes
    int64_t samplesWritten = 0;
};

} // namespace aaxhost
