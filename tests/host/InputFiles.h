// Small standard MIDI and WAV files made byte by byte, well-formed or broken on purpose.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace quorvel_test
{
/** A MIDI variable-length quantity; values above 28 bits take five bytes, which no reader accepts. */
std::string variableLength (uint64_t value);

/** A track event: its delta time, then its bytes as they stand. */
std::string trackEvent (uint64_t delta, std::initializer_list<int> bytes);

/** The end-of-track meta event, after `delta` ticks. */
std::string endOfTrack (uint64_t delta = 0);

/** A note of `ticks` on channel 1, struck at once: note on, then note off. */
std::string note (int key, uint32_t ticks);

/** A standard MIDI file of `tracks` (each an MTrk chunk's bytes) with the division `division`
    (ticks per quarter note, or SMPTE when the top bit is set), format 1. */
std::string midiFile (const std::vector<std::string>& tracks, uint16_t division = 480);

struct WavFormat
{
    uint16_t tag = 3;               ///< 1 integer, 3 float
    uint16_t channels = 2;
    uint32_t sampleRate = 48000;
    uint16_t bitsPerSample = 32;
};

/** A RIFF WAVE file of `format` with `chunks` (each a whole chunk's bytes) between its format
    chunk and its data chunk, whose header (and the form's) claims `claimedDataBytes` and which
    holds `data`. */
std::string wavFile (const WavFormat& format, const std::string& data, uint32_t claimedDataBytes,
                     const std::string& chunks = {});

/** A RIFF WAVE file of `format` whose data chunk holds `data` as it claims. */
std::string wavFile (const WavFormat& format, const std::string& data);

/** A chunk: its four-character name, its length as claimed, then `body`. */
std::string riffChunk (const char* name, uint32_t claimedLength, const std::string& body);

void writeBytes (const std::filesystem::path& path, const std::string& bytes);
std::string readBytes (const std::filesystem::path& path);
} // namespace quorvel_test
