/*
 * Asks the host's transport one question after another and fills the position record from the
 * answers that succeed. Tick counts become quarter notes through one shared constant. Four
 * remembered results, each stored beside the inputs it came from, are rebuilt only when those
 * inputs differ. The bar's start is worked out last, because it needs the meter, the tick position
 * and the sample position read earlier.
 */
#include "TransportPosition.h"

namespace AAXClasses
{
namespace
{
constexpr int ticksPerQuarterNote = 960000;

juce::Optional<juce::AudioPlayHead::FrameRate> frameRateFromTimeCode (AAX_EFrameRate rate)
{
    using FrameRate = juce::AudioPlayHead::FrameRate;

    switch (rate)
    {
        case AAX_eFrameRate_24Frame:       return FrameRate().withBaseRate (24);
        // Pull-down divides the base rate by 1.001, so 24 becomes about 23.976. Drop-frame changes
        // only how frames are numbered, not this rate.
        case AAX_eFrameRate_23976:         return FrameRate().withBaseRate (24).withPullDown();
        case AAX_eFrameRate_25Frame:       return FrameRate().withBaseRate (25);
        case AAX_eFrameRate_30NonDrop:     return FrameRate().withBaseRate (30);
        case AAX_eFrameRate_30DropFrame:   return FrameRate().withBaseRate (30).withDrop();
        case AAX_eFrameRate_2997NonDrop:   return FrameRate().withBaseRate (30).withPullDown();
        case AAX_eFrameRate_2997DropFrame: return FrameRate().withBaseRate (30).withPullDown().withDrop();
        case AAX_eFrameRate_Undeclared:    break;
    }

    return {};
}
} // namespace

// Each remembered result starts out through the same helper that later refills it, so inputs and
// result already agree at the first comparison.
TransportPosition::TransportPosition()
    : lastTimeCode (timeCode (AAX_eFrameRate_Undeclared, 0)),
      lastLoopPoints (loopPoints (0, 0)),
      lastBeatStart (beatStart (1, 4)),
      lastBarStart (barStart (0))
{
}

TransportPosition::TimeCode TransportPosition::timeCode (AAX_EFrameRate rate, int32_t offset)
{
    const auto frameRate = frameRateFromTimeCode (rate);
    // At 25 frames per second, an offset of 90000 frames gives 3600 seconds. Zero stands for no
    // known rate and keeps the division from running.
    const auto framesPerSecond = frameRate.hasValue() ? frameRate->getEffectiveRate() : 0.0;
    return { rate, offset, frameRate, framesPerSecond != 0.0 ? offset / framesPerSecond : (double) offset };
}

TransportPosition::LoopPoints TransportPosition::loopPoints (int64_t startTicks, int64_t endTicks)
{
    return { startTicks, endTicks, juce::AudioPlayHead::LoopPoints { (double) startTicks / ticksPerQuarterNote,
                                                                     (double) endTicks / ticksPerQuarterNote } };
}

TransportPosition::BeatStart TransportPosition::beatStart (int32_t beat, int32_t denominator)
{
    // Beats count from 1. Beat 4 over a denominator of 8 gives 3 * 4 * 960000 / 8 = 1440000 ticks,
    // one and a half quarter notes. The cast comes before the multiplication because the product
    // passes 32 bits from beat 561 on. The denominator must not be zero; read() checks that.
    return { beat, denominator, (int64_t) (beat - 1) * 4 * ticksPerQuarterNote / denominator };
}

TransportPosition::BarStart TransportPosition::barStart (int64_t ticks)
{
    return { ticks, (double) ticks / ticksPerQuarterNote };
}

void TransportPosition::read (const AAX_ITransport& transport, double sampleRate, juce::AudioPlayHead::PositionInfo& info)
{
    // Clears what the previous block left, so a question the host does not answer leaves its field
    // empty instead of stale.
    info = {};

    if (double bpm = 0; transport.GetCurrentTempo (&bpm) == AAX_SUCCESS)
        info.setBpm (bpm);

    int32_t numerator = 4, denominator = 4;
    const auto hasMeter = transport.GetCurrentMeter (&numerator, &denominator) == AAX_SUCCESS;

    if (hasMeter)
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { (int) numerator, (int) denominator });

    bool playing = false;
    info.setIsPlaying (transport.IsTransportPlaying (&playing) == AAX_SUCCESS && playing);

    int64_t samplePosition = 0;
    const auto hasSamplePosition = transport.GetCurrentNativeSampleLocation (&samplePosition) == AAX_SUCCESS;

    if (hasSamplePosition)
    {
        info.setTimeInSamples (samplePosition);
        info.setTimeInSeconds (sampleRate > 0 ? (double) samplePosition / sampleRate : 0.0);
    }

    int64_t ticks = 0;
    const auto hasTicks = transport.GetCurrentTickPosition (&ticks) == AAX_SUCCESS;

    if (hasTicks)
        info.setPpqPosition ((double) ticks / ticksPerQuarterNote);

    bool looping = false;
    int64_t loopStart = 0, loopEnd = 0;

    if (transport.GetCurrentLoopPosition (&looping, &loopStart, &loopEnd) == AAX_SUCCESS)
    {
        if (loopStart != lastLoopPoints.startTicks || loopEnd != lastLoopPoints.endTicks)
            lastLoopPoints = loopPoints (loopStart, loopEnd);

        // Set outside the comparison above, because looping can be switched while the loop points
        // stay the same.
        info.setIsLooping (looping);
        info.setLoopPoints (lastLoopPoints.quarterNotes);
    }

    auto timeCodeRate = AAX_eFrameRate_Undeclared;
    int32_t timeCodeOffset = 0;

    if (transport.GetTimeCodeInfo (&timeCodeRate, &timeCodeOffset) == AAX_SUCCESS)
    {
        if (timeCodeRate != lastTimeCode.rate || timeCodeOffset != lastTimeCode.offset)
            lastTimeCode = timeCode (timeCodeRate, timeCodeOffset);

        info.setFrameRate (lastTimeCode.frameRate);
        info.setEditOriginTime (lastTimeCode.editOriginTime);
    }

    int32_t bars = 0, beats = 0;
    int64_t displayTicks = 0;

    // The host converts a given sample position to bar and beat, so without that position there is
    // nothing to ask about.
    if (hasSamplePosition && transport.GetBarBeatPosition (&bars, &beats, &displayTicks, samplePosition) == AAX_SUCCESS)
    {
        info.setBarCount (bars);

        if (hasMeter && hasTicks && denominator > 0)
        {
            if (beats != lastBeatStart.beat || denominator != lastBeatStart.denominator)
                lastBeatStart = beatStart (beats, denominator);

            // Beat 3 in 4/4 with 480000 display ticks lies 1920000 + 480000 = 2400000 ticks into
            // the bar. At tick 10080000 the bar therefore began at 7680000, which is quarter note
            // 8.
            const auto ticksSinceBar = lastBeatStart.ticksSinceBar + displayTicks;

            // A bar that would begin before tick 0 is left unset.
            if (ticksSinceBar <= ticks)
            {
                if (ticks - ticksSinceBar != lastBarStart.ticks)
                    lastBarStart = barStart (ticks - ticksSinceBar);

                info.setPpqPositionOfLastBarStart (lastBarStart.quarterNotes);
            }
        }
    }
}
} // namespace AAXClasses
