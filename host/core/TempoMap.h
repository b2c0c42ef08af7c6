// Musical time of a rendering: where the quarter notes fall, and the meter.
#pragma once

#include <vector>

namespace aaxhost
{

/** Tempo changes over time, each holding until the next, and one meter for the whole piece.
    Before the first change, and without any, the tempo is 120 bpm. */
class TempoMap
{
public:
    struct TempoChange
    {
        double seconds = 0.0;
        double beatsPerMinute = 120.0;
    };

    /** 120 bpm, 4/4. */
    TempoMap() : TempoMap ({}, 4, 4) {}

    /** `changes` in ascending time, each with a tempo above 0; `numerator`/`denominator` the
        meter. Throws std::invalid_argument for a meter that `isMeterSupported` refuses. */
    TempoMap (const std::vector<TempoChange>& changes, int numerator, int denominator);

    /** Whether bars and beats can be counted in the meter: at least one beat to the bar, and a
        beat of a whole note down to a 128th note (a power of two from 1 to 128). */
    static bool isMeterSupported (int numerator, int denominator) noexcept;

    double beatsPerMinuteAt (double seconds) const noexcept;
    /** Quarter notes from time 0 to `seconds`. */
    double quarterNotesAt (double seconds) const noexcept;

    int meterNumerator() const noexcept { return numerator; }
    int meterDenominator() const noexcept { return denominator; }

private:
    struct Segment
    {
        double seconds;
        double quarterNotes;   ///< quarter notes from time 0 to the segment's start
        double beatsPerMinute;
    };

    const Segment& segmentAt (double seconds) const noexcept;

    std::vector<Segment> segments;   ///< never empty; the first starts at 0
    int numerator, denominator;
};

} // namespace aaxhost
