/*
 * Opens a WAV file in two passes and then answers reads at any position as float channels. The
 * constructor walks the chunk headers first and hands only a file that passes to the JUCE reader.
 * It then settles `frames`, the smaller of the reader's length and what the file holds, and each
 * read stays within it and pads the rest with silence.
 */
#include "WavInput.h"

#include "FilePath.h"
#include "WavLayout.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace aaxhost
{

WavInput::WavInput (const std::string& pathToRead)
    : path (pathToRead)
{
    auto stream = openToRead (path, "WAV file");
    WavLayout layout;

    try
    {
        layout = readWavLayout (*stream);
    }
    catch (const std::runtime_error& error)
    {
        throw std::runtime_error ("cannot read WAV file " + path + ": " + error.what());
    }

    // The walk leaves the stream anywhere, while the reader parses from where the stream stands.
    // The reader takes the stream over; `true` has it deleted when no reader can be made.
    stream->setPosition (0);
    reader.reset (juce::WavAudioFormat().createReaderFor (stream.release(), true));

    if (reader == nullptr)
        throw std::runtime_error ("cannot read WAV file " + path + ": its samples are neither integers of up to 32 bits nor 32-bit floats");

    const auto bits = int (reader->bitsPerSample);

    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        throw std::runtime_error ("cannot read WAV file " + path + ": it has " + std::to_string (bits)
                                  + "-bit samples, not 8, 16, 24 or 32-bit ones");

    if (reader->numChannels > unsigned (maxChannels))
        throw std::runtime_error ("cannot read WAV file " + path + ": it has " + std::to_string (reader->numChannels)
                                  + " channels, more than " + std::to_string (maxChannels));

    const auto bytesPerFrame = int64_t (reader->numChannels) * bits / 8;
    // Only whole frames count: 16-bit stereo takes 4 bytes a frame, so 4000 bytes claimed with
    // 1002 present give 1000 claimed, 250 held and a note.
    const auto claimed = layout.claimedDataBytes / bytesPerFrame;
    frames = std::min<int64_t> (reader->lengthInSamples, layout.dataBytes / bytesPerFrame);

    if (frames < claimed)
        notes.push_back (path + " claims " + std::to_string (claimed) + " samples but holds " + std::to_string (frames)
                         + "; only those are read");
}

void WavInput::read (float* const* channels, int numChannels, int64_t start, int numSamples)
{
    const auto fromFile = std::min (numChannels, this->numChannels());
    // With 1000 frames in the file, a read of 512 from 768 finds 232, and one from 1200 finds
    // none.
    const auto available = int (std::clamp<int64_t> (frames - start, 0, numSamples));

    if (available > 0 && ! reader->read (channels, fromFile, start, available))
        throw std::runtime_error ("cannot read WAV file " + path);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        if (channel >= fromFile)
        {
            // Channel 0 comes first in this loop, so it is already padded and the copy carries its
            // silent tail along.
            if (this->numChannels() == 1)
                std::memcpy (channels[channel], channels[0], size_t (numSamples) * sizeof (float));
            else
                std::memset (channels[channel], 0, size_t (numSamples) * sizeof (float));
        }
        else
        {
            std::memset (channels[channel] + available, 0, size_t (numSamples - available) * sizeof (float));
        }
    }
}

} // namespace aaxhost
