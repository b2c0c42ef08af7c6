/*
 * Turns tempo changes into segments of constant tempo, each holding the quarter notes counted up
 * to its start. A query finds its segment by binary search and adds the part since that start.
 */
#include "TempoMap.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace aaxhost
{

TempoMap::TempoMap (const std::vector<TempoChange>& changes, int meterNumerator, int meterDenominator)
    : numerator (meterNumerator), denominator (meterDenominator)
{
    if (! isMeterSupported (numerator, denominator))
        throw std::invalid_argument ("the meter " + std::to_string (numerator) + "/" + std::to_string (denominator) + " is not supported");

    // A first segment at 0 means that each later time has one. A change at time 0 replaces its
    // tempo.
    segments.push_back ({ 0.0, 0.0, 120.0 });

    for (const auto& change : changes)
    {
        auto& last = segments.back();

        // A change to 60 bpm at 2 s starts at 2 * 120 / 60 = 4 quarter notes. These values are
        // read through `last` before push_back can move the segments.
        if (change.seconds <= last.seconds)
            last.beatsPerMinute = change.beatsPerMinute;   // a change at the same time replaces it
        else
            segments.push_back ({ change.seconds,
                                  last.quarterNotes + (change.seconds - last.seconds) * last.beatsPerMinute / 60.0,
                                  change.beatsPerMinute });
    }
}

bool TempoMap::isMeterSupported (int meterNumerator, int meterDenominator) noexcept
{
    constexpr int smallestBeat = 128;
    const auto isPowerOfTwo = meterDenominator > 0 && (meterDenominator & (meterDenominator - 1)) == 0;
    return meterNumerator >= 1 && isPowerOfTwo && meterDenominator <= smallestBeat;
}

const TempoMap::Segment& TempoMap::segmentAt (double seconds) const noexcept
{
    // The last segment that starts at or before `seconds`; the first one for earlier times.
    const auto after = std::upper_bound (segments.begin() + 1, segments.end(), seconds,
                                         [] (double time, const Segment& segment) { return time < segment.seconds; });
    return *(after - 1);
}

double TempoMap::beatsPerMinuteAt (double seconds) const noexcept
{
    return segmentAt (seconds).beatsPerMinute;
}

double TempoMap::quarterNotesAt (double seconds) const noexcept
{
    const auto& segment = segmentAt (seconds);
    // With that change, 3 s gives 4 + 1 * 60 / 60 = 5.
    return segment.quarterNotes + (seconds - segment.seconds) * segment.beatsPerMinute / 60.0;
}

} // namespace aaxhost
