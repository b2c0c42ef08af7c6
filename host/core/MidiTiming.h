// Where the ticks of a standard MIDI file fall in time: its division and its tempo changes.
#pragma once

#include "TempoMap.h"

#include <vector>

namespace juce { class MidiFile; }

namespace aaxhost
{

class MidiTiming
{
public:
    /** Reads the timing of `file` (timestamps in ticks, as read). Throws std::runtime_error
        saying what is wrong: a division of 0, an SMPTE division of another frame rate than 24,
        25, 29.97 or 30, or a tempo or time signature that is cut short or cannot be played. */
    explicit MidiTiming (const juce::MidiFile& file);

    /** Seconds from the start of the file to `tick` (0 or more). */
    double secondsAt (double tick) const noexcept;

    /** The tempo changes by time and the file's first time signature, for the transport. */
    const TempoMap& tempoMap() const noexcept { return transportMap; }

private:
    /** A stretch of ticks of one length, up to the next segment. */
    struct Segment
    {
        double tick;
        double seconds;
        double secondsPerTick;
    };

    std::vector<Segment> segments;   ///< never empty; the first starts at tick 0
    TempoMap transportMap;
};

} // namespace aaxhost
