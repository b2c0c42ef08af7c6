// The ranges in which the host renders. Memory grows with the block size, never with the length
// of a rendering; the length is capped so that every sample and tick position stays in range.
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

/** The most MIDI events one block delivers; the rest wait for the blocks after, as a full MIDI
    port delivers them late. The framework files each event of a block into its MIDI buffer in
    time that grows with the events before it, so a block of millions would never finish. */
constexpr int maxMidiEventsPerBlock = 4096;

/** A MIDI file is read whole and held as the framework parses it, which copies each track once
    as it reads it: some forty times the file's size at the densest. Larger files are refused. */
constexpr long long maxMidiFileBytes = 4LL * 1024 * 1024;

} // namespace aaxhost::limits
