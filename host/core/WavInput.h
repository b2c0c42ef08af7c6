// An input WAV file, read as the rendering goes.
#pragma once

#include "RenderStreams.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <string>
#include <vector>

namespace aaxhost
{

class WavInput final : public RenderInput
{
public:
    /** The most channels a file may have. The framework's reader reads frames through a
        buffer of its own and never finishes with a frame larger than that; 64 channels of
        32 bits are well below it, and more than any stem format has. */
    static constexpr int maxChannels = 64;

    /** Opens the WAV file at `path` and checks its chunks (see readWavLayout) and its format:
        1 to `maxChannels` channels of 8, 16, 24 or 32-bit integer or 32-bit float samples.
        Throws std::runtime_error naming the file and saying what is wrong. Reads no sample. */
    explicit WavInput (const std::string& path);

    int numChannels() const noexcept { return int (reader->numChannels); }
    double sampleRate() const noexcept { return reader->sampleRate; }

    /** The samples the file holds, which may be fewer than its header claims. */
    int64_t length() const override { return frames; }

    /** What a person should know although the file can be read: samples its header claims
        that the file does not hold. */
    const std::vector<std::string>& warnings() const noexcept { return notes; }

    /** The file's channels go to as many of `channels`; a mono file feeds every one of them,
        and any others are silent. */
    void read (float* const* channels, int numChannels, int64_t start, int numSamples) override;

private:
    std::string path;
    std::unique_ptr<juce::AudioFormatReader> reader;
    int64_t frames = 0;
    std::vector<std::string> notes;
};

} // namespace aaxhost
