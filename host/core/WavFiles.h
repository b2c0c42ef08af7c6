// Whole WAV files in memory, for short audio such as test signals.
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

/** Reads the whole WAV file at `path`, checked as WavInput checks it. Throws std::runtime_error
    when it cannot, or when it holds more samples than one buffer can. */
WavContents readWav (const std::string& path);

/** Writes `samples` to `path` as WavOutput does: 32-bit float samples, replacing any file there
    only once the file is complete. Throws std::runtime_error when it cannot. */
void writeFloatWav (const std::string& path, const juce::AudioBuffer<float>& samples, double sampleRate);

} // namespace aaxhost
