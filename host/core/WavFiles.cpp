/*
 * Moves a whole WAV file between disk and one sample buffer in a single call, leaving format
 * checks to WavInput and the replacing of an existing file to WavOutput.
 */
#include "WavFiles.h"

#include "WavInput.h"
#include "WavOutput.h"

#include <limits>
#include <stdexcept>

namespace aaxhost
{

WavContents readWav (const std::string& path)
{
    WavInput input (path);

    // The buffer counts samples in int, so this must precede the casts below: 2147483647 samples
    // pass, one more throws.
    if (input.length() > std::numeric_limits<int>::max())
        throw std::runtime_error ("cannot read WAV file " + path + " whole: it holds " + std::to_string (input.length()) + " samples");

    WavContents contents;
    contents.sampleRate = input.sampleRate();
    contents.samples.setSize (input.numChannels(), int (input.length()));
    input.read (contents.samples.getArrayOfWritePointers(), input.numChannels(), 0, contents.samples.getNumSamples());
    return contents;
}

void writeFloatWav (const std::string& path, const juce::AudioBuffer<float>& samples, double sampleRate)
{
    WavOutput output (path);
    output.start (samples.getNumChannels(), sampleRate);
    output.write (samples.getArrayOfReadPointers(), samples.getNumChannels(), samples.getNumSamples());
    output.commit();
}

} // namespace aaxhost
