// The chunks of a WAV file, checked before the framework's reader sees them.
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace aaxhost
{

/** Where a WAV file's samples lie, as its chunk headers say. */
struct WavLayout
{
    int64_t claimedDataBytes = 0;   ///< what the samples' chunk claims (an RF64 file's ds64 chunk, for RF64)
    int64_t dataBytes = 0;          ///< what the file holds of them
};

/** Walks the chunk headers of the RIFF or RF64 WAVE file in `stream`, reading nothing else.
    The samples' chunk may claim more than the file holds (as a writer that stopped early leaves
    it); any other chunk that claims to run past the end of the file is refused, because the
    framework's reader would allocate what it claims or loop through it. Throws
    std::runtime_error saying what is wrong; leaves the stream anywhere. */
WavLayout readWavLayout (juce::InputStream& stream);

} // namespace aaxhost
