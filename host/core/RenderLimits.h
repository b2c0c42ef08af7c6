// The ranges in which the host renders. Memory grows with the block size, never with the length
// of a rendering; the length is capped so that every sample and tick position stays exact.
#pragma once

namespace aaxhost::limits
{

constexpr int minBlockSize = 1;
constexpr int maxBlockSize = 65536;

/** Whole numbers of Hz, as a WAV header holds them. */
constexpr int minSampleRate = 1000;
constexpr int maxSampleRate = 768000;

/** The longest rendering, and so the longest tail: 24 hours. At the fastest tempo a MIDI file
    can set, the transport's tick position then stays far inside 64 bits. */
constexpr double maxRenderSeconds = 24.0 * 60.0 * 60.0;
constexpr int maxRenderHours = 24;

/** A MIDI file is read whole and held as the framework parses it, some twenty times its size at
    worst: files larger than this are refused. */
constexpr long long maxMidiFileBytes = 16LL * 1024 * 1024;

} // namespace aaxhost::limits
