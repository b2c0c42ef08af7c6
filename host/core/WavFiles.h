// Reading an input WAV file and writing the rendered one.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <string>

namespace aaxhost
{

struct WavContents
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

/** Reads the whole WAV file at `path`. Throws std::runtime_error when it cannot. */
WavContents readWav (const std::string& path);

/** Writes `samples` to `path` (replacing any file there) as a 32-bit float WAV file, so that
    every sample reads back exactly. Throws std::runtime_error when it cannot. */
void writeFloatWav (const std::string& path, const juce::AudioBuffer<float>& samples, double sampleRate);

} // namespace aaxhost
