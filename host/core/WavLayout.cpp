/*
 * Walks a WAV file's chunk headers, starting behind the 12-byte form header, and works out how
 * many sample bytes the file claims and how many it holds. An RF64 file gives its form and sample
 * sizes as 64-bit numbers in its first chunk, and these replace the 32-bit ones. Both results stay
 * 0 when no samples' chunk is found.
 */
#include "WavLayout.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace aaxhost
{

namespace
{
// Packs the four characters low byte first, as `readInt` reads them, so that chunk names compare
// as plain ints.
int chunkName (const char* name) noexcept
{
    return int (juce::ByteOrder::littleEndianInt (name));
}

std::string nameText (int name)
{
    char text[5] {};

    for (int i = 0; i < 4; ++i)
        text[i] = char ((uint32_t (name) >> (8 * i)) & 0xff);

    // A name with a byte outside printable ASCII is shown as hex, so that it cannot garble the
    // error message.
    if (std::all_of (text, text + 4, [] (char c) { return c >= ' ' && c <= '~'; }))
        return std::string ("'") + text + "'";

    char hex[16];
    std::snprintf (hex, sizeof (hex), "0x%08x", uint32_t (name));
    return hex;
}
} // namespace

WavLayout readWavLayout (juce::InputStream& stream)
{
    const auto fileSize = int64_t (stream.getTotalLength());

    if (fileSize < 12 || ! stream.setPosition (0))
        throw std::runtime_error ("it is not a WAV file");

    const auto form = stream.readInt();
    // Made unsigned before it is widened: a size of 2 GiB or more would otherwise come out
    // negative.
    const auto formSize = int64_t (uint32_t (stream.readInt()));
    const auto isRF64 = form == chunkName ("RF64");

    if ((form != chunkName ("RIFF") && ! isRF64) || stream.readInt() != chunkName ("WAVE"))
        throw std::runtime_error ("it is not a WAV file");

    // The chunks end where the form says, or at the end of the file when it says more.
    auto end = std::min<int64_t> (fileSize, 8 + formSize);
    int64_t rf64DataBytes = 0;
    WavLayout layout;

    // A header takes 8 bytes, so a shorter rest is left alone. Each pass moves on by at least 8,
    // so even empty chunks cannot keep the walk going.
    for (int64_t position = 12; position + 8 <= end;)
    {
        stream.setPosition (position);
        const auto name = stream.readInt();
        const auto length = int64_t (uint32_t (stream.readInt()));
        const auto body = position + 8;

        if (isRF64 && position == 12)
        {
            // An RF64 file holds its sizes in a ds64 chunk first.
            if (name != chunkName ("ds64") || length < 28 || body + length > fileSize)
                throw std::runtime_error ("it is an RF64 file without a whole ds64 chunk first");

            const auto formBytes = stream.readInt64();
            // Comparing with `fileSize - 8` keeps a huge claim from overflowing in `8 +
            // formBytes`; an impossible one falls back to the end of the file.
            end = formBytes >= 0 && formBytes <= fileSize - 8 ? 8 + formBytes : fileSize;
            rf64DataBytes = stream.readInt64();

            if (rf64DataBytes < 0)
                throw std::runtime_error ("its ds64 chunk claims a negative number of bytes");
        }

        if (name == chunkName ("data"))
        {
            layout.claimedDataBytes = isRF64 ? rf64DataBytes : length;
            layout.dataBytes = std::min<int64_t> (layout.claimedDataBytes, fileSize - body);

            // Samples that run past the end of the file end the walk there.
            if (layout.dataBytes < layout.claimedDataBytes)
                break;

            // Chunks start at even distances, so an odd one is followed by a padding byte: 5 bytes
            // claimed move the walk on by 6.
            position = body + layout.claimedDataBytes + (layout.claimedDataBytes & 1);
            continue;
        }

        if (body + length > fileSize)
            throw std::runtime_error ("its " + nameText (name) + " chunk claims " + std::to_string (length) + " bytes, past the end of the file ("
                                      + std::to_string (fileSize) + " bytes)");

        position = body + length + (length & 1);
    }

    return layout;
}

} // namespace aaxhost
