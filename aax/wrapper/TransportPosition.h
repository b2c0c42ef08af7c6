// The play head's position in the framework's terms, from what the host's transport answers.
#pragma once

#include <AAX_ITransport.h>

#include <juce_audio_basics/juce_audio_basics.h>

namespace AAXClasses
{
/** Reads the position of the transport's current block: tempo, meter, play state, sample and
    musical position, loop points, time code and the last bar's start, each as far as the
    transport answers it, and the time in seconds at the given sample rate (0 when the rate is
    not positive). One call of each kind on the transport per reading.

    What it works out from the answers that seldom change from one block to the next (the time
    code, the loop points, the beat and the bar) it keeps, and works out again only when they
    change; every answer is the same as if it were worked out anew. Never blocks or allocates.
    One thread at a time. */
class TransportPosition
{
public:
    TransportPosition();

    /** Replaces every field of `position` with the reading. */
    void read (const AAX_ITransport& transport, double sampleRate, juce::AudioPlayHead::PositionInfo& position);

private:
    struct TimeCode
    {
        AAX_EFrameRate rate;
        int32_t offset;
        juce::Optional<juce::AudioPlayHead::FrameRate> frameRate;
        double editOriginTime;
    };

    struct LoopPoints
    {
        int64_t startTicks, endTicks;
        juce::Optional<juce::AudioPlayHead::LoopPoints> quarterNotes;
    };

    struct BeatStart
    {
        int32_t beat, denominator;
        int64_t ticksSinceBar;      ///< from the bar's start to the beat's
    };

    struct BarStart
    {
        int64_t ticks;
        double quarterNotes;
    };

    static TimeCode timeCode (AAX_EFrameRate rate, int32_t offset);
    static LoopPoints loopPoints (int64_t startTicks, int64_t endTicks);
    static BeatStart beatStart (int32_t beat, int32_t denominator);
    static BarStart barStart (int64_t ticks);

    TimeCode lastTimeCode;
    LoopPoints lastLoopPoints;
    BeatStart lastBeatStart;
    BarStart lastBarStart;
};
} // namespace AAXClasses
