/*
 * Builds MIDI and WAV files as byte strings in memory and moves such strings to and from disk. Two
 * helpers turn numbers into bytes, high byte first for MIDI and low byte first for RIFF; events
 * and chunks are joined from those, and whole files from chunks. The length a WAV data chunk
 * claims can come from the caller, so a test may state one that differs from the bytes that
 * follow. No state is kept between calls.
 */
#include "InputFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace quorvel_test
{
namespace
{
std::string bigEndian (uint64_t value, int bytes)
{
    std::string text;

    // Counting down puts the highest byte first: 480 in two bytes gives 0x01 0xe0. Bits that do
    // not fit in `bytes` bytes are dropped.
    for (int i = bytes; --i >= 0;)
        text += char ((value >> (8 * i)) & 0xff);

    return text;
}

std::string littleEndian (uint64_t value, int bytes)
{
    std::string text;

    for (int i = 0; i < bytes; ++i)
        text += char ((value >> (8 * i)) & 0xff);

    return text;
}
} // namespace

std::string variableLength (uint64_t value)
{
    // The low seven bits form the last byte, the one without the continuation bit; higher groups
    // go in front of it. 200 gives 0x81 0x48, and 0 still gives one byte.
    std::string text (1, char (value & 0x7f));

    while ((value >>= 7) != 0)
        text.insert (text.begin(), char ((value & 0x7f) | 0x80));

    return text;
}

std::string trackEvent (uint64_t delta, std::initializer_list<int> bytes)
{
    auto text = variableLength (delta);

    for (const auto byte : bytes)
        text += char (byte);

    return text;
}

std::string endOfTrack (uint64_t delta)
{
    return trackEvent (delta, { 0xff, 0x2f, 0x00 });
}

std::string note (int key, uint32_t ticks)
{
    return trackEvent (0, { 0x90, key, 100 }) + trackEvent (ticks, { 0x80, key, 0 });
}

std::string midiFile (const std::vector<std::string>& tracks, uint16_t division)
{
    auto file = "MThd" + bigEndian (6, 4) + bigEndian (1, 2) + bigEndian (tracks.size(), 2) + bigEndian (division, 2);

    for (const auto& track : tracks)
        file += "MTrk" + bigEndian (track.size(), 4) + track;

    return file;
}

std::string riffChunk (const char* name, uint32_t claimedLength, const std::string& body)
{
    return std::string (name, 4) + littleEndian (claimedLength, 4) + body;
}

std::string wavFile (const WavFormat& format, const std::string& data, uint32_t claimedDataBytes, const std::string& chunks)
{
    const auto bytesPerFrame = uint32_t (format.channels) * format.bitsPerSample / 8;
    const auto fmt = littleEndian (format.tag, 2) + littleEndian (format.channels, 2) + littleEndian (format.sampleRate, 4)
                   + littleEndian (format.sampleRate * bytesPerFrame, 4) + littleEndian (bytesPerFrame, 2)
                   + littleEndian (format.bitsPerSample, 2);
    // With no `data` and no `chunks` the body is 36 bytes: 4 for the form's name, 24 for the
    // format chunk, 8 for the data chunk's header. The form's length adds the claim to that in 64
    // bits and is capped, so a claim near 4 GiB does not wrap round to a small number.
    const auto body = "WAVE" + riffChunk ("fmt ", uint32_t (fmt.size()), fmt) + chunks + riffChunk ("data", claimedDataBytes, data);

    // The form claims what the data chunk claims, as a writer would have written it.
    const auto formBytes = std::min<uint64_t> (body.size() - data.size() + uint64_t (claimedDataBytes), 0xffffffff);
    return riffChunk ("RIFF", uint32_t (formBytes), body);
}

std::string wavFile (const WavFormat& format, const std::string& data)
{
    return wavFile (format, data, uint32_t (data.size()));
}

void writeBytes (const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out (path, std::ios::binary);
    out << bytes;
}

std::string readBytes (const std::filesystem::path& path)
{
    std::ifstream in (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}
} // namespace quorvel_test
