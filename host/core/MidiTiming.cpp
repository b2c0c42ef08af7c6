#include "MidiTiming.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace aaxhost
{

namespace
{
constexpr int tempoType = 0x51, timeSignatureType = 0x58;
constexpr double defaultSecondsPerQuarterNote = 0.5;   // 120 bpm

struct Tempo
{
    double tick;
    int microsecondsPerQuarterNote;
};

struct Meter
{
    double tick;
    int numerator, denominator;
};

std::string where (const juce::MidiMessage& message, int track)
{
    return "at tick " + std::to_string ((long long) message.getTimeStamp()) + " of track " + std::to_string (track + 1);
}

/** A meta event's data, which must hold at least `needed` bytes. */
const juce::uint8* metaData (const juce::MidiMessage& message, int track, int needed, const char* what)
{
    // The framework cuts a meta event that claims more bytes than its track holds to what
    // there is, and answers that length here.
    if (const auto length = message.getMetaEventLength(); length < needed)
        throw std::runtime_error (std::string (what) + " " + where (message, track) + " is cut short: it holds " + std::to_string (length)
                                  + " of the " + std::to_string (needed) + " bytes it needs");

    return message.getMetaEventData();
}

Tempo tempoOf (const juce::MidiMessage& message, int track)
{
    const auto* data = metaData (message, track, 3, "the tempo");
    const auto microseconds = (int (data[0]) << 16) | (int (data[1]) << 8) | int (data[2]);

    if (microseconds == 0)
        throw std::runtime_error ("the tempo " + where (message, track) + " is 0 microseconds per quarter note");

    return { message.getTimeStamp(), microseconds };
}

Meter meterOf (const juce::MidiMessage& message, int track)
{
    const auto* data = metaData (message, track, 2, "the time signature");
    const auto numerator = int (data[0]), powerOfTwo = int (data[1]);

    // The denominator is stored as a power of two; the shift is only taken where it is defined.
    if (powerOfTwo > 30 || ! TempoMap::isMeterSupported (numerator, 1 << powerOfTwo))
        throw std::runtime_error ("the time signature " + std::to_string (numerator) + "/2^" + std::to_string (powerOfTwo) + " "
                                  + where (message, track) + " cannot be played: it needs 1 or more beats to the bar, "
                                  "each a whole note down to a 128th note");

    return { message.getTimeStamp(), numerator, 1 << powerOfTwo };
}

/** Seconds per tick before any tempo change, from the file's division. */
double secondsPerTickOf (short division)
{
    if (division == 0)
        throw std::runtime_error ("its division is 0 ticks per quarter note");

    if (division > 0)
        return defaultSecondsPerQuarterNote / division;

    // SMPTE: the high byte is minus the frame rate, the low byte the ticks per frame.
    const auto frameCode = -(division >> 8);
    const auto ticksPerFrame = division & 0xff;
    double framesPerSecond = 0.0;

    switch (frameCode)
    {
        case 24: framesPerSecond = 24.0; break;
        case 25: framesPerSecond = 25.0; break;
        case 29: framesPerSecond = 30000.0 / 1001.0; break;
        case 30: framesPerSecond = 30.0; break;
        default:
            throw std::runtime_error ("its SMPTE division has " + std::to_string (frameCode)
                                      + " frames per second, not 24, 25, 29 (29.97) or 30");
    }

    if (ticksPerFrame == 0)
        throw std::runtime_error ("its SMPTE division has 0 ticks per frame");

    return 1.0 / (framesPerSecond * ticksPerFrame);
}
} // namespace

MidiTiming::MidiTiming (const juce::MidiFile& file)
{
    const auto division = file.getTimeFormat();
    segments.push_back ({ 0.0, 0.0, secondsPerTickOf (division) });

    std::vector<Tempo> tempos;
    Meter meter { 0.0, 4, 4 };
    auto meterFound = false;

    for (int track = 0; track < file.getNumTracks(); ++track)
    {
        for (const auto* holder : *file.getTrack (track))
        {
            const auto& message = holder->message;
            const auto type = message.getMetaEventType();

            if (type == tempoType)
                tempos.push_back (tempoOf (message, track));

            // Each one is checked; the earliest (the first track's on a tie) sets the meter.
            if (type == timeSignatureType)
            {
                if (const auto found = meterOf (message, track); ! meterFound || found.tick < meter.tick)
                {
                    meter = found;
                    meterFound = true;
                }
            }
        }
    }

    // By tick; on a tie the later track's tempo holds, as tracks are read in order.
    std::stable_sort (tempos.begin(), tempos.end(), [] (const Tempo& a, const Tempo& b) { return a.tick < b.tick; });

    std::vector<TempoMap::TempoChange> changes;

    for (const auto& tempo : tempos)
    {
        const auto seconds = secondsAt (tempo.tick);
        changes.push_back ({ seconds, 60.0e6 / tempo.microsecondsPerQuarterNote });

        // An SMPTE division counts ticks in frames, whatever the tempo.
        if (division < 0)
            continue;

        const auto secondsPerTick = tempo.microsecondsPerQuarterNote / 1.0e6 / division;

        if (tempo.tick <= segments.back().tick)
            segments.back().secondsPerTick = secondsPerTick;
        else
            segments.push_back ({ tempo.tick, seconds, secondsPerTick });
    }

    transportMap = TempoMap (changes, meter.numerator, meter.denominator);
}

double MidiTiming::secondsAt (double tick) const noexcept
{
    // The last segment that starts at or before `tick`.
    const auto after = std::upper_bound (segments.begin() + 1, segments.end(), tick,
                                         [] (double t, const Segment& segment) { return t < segment.tick; });
    const auto& segment = *(after - 1);
    return segment.seconds + (tick - segment.tick) * segment.secondsPerTick;
}

} // namespace aaxhost
