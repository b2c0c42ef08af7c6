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

juce::AudioPlayHead::PositionInfo positionFromTransport (const AAX_ITransport& transport, double sampleRate)
{
    using PositionInfo = juce::AudioPlayHead::PositionInfo;
    PositionInfo info;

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
        info.setIsLooping (looping);
        info.setLoopPoints (juce::AudioPlayHead::LoopPoints { (double) loopStart / ticksPerQuarterNote,
                                                              (double) loopEnd / ticksPerQuarterNote });
    }

    auto timeCodeRate = AAX_eFrameRate_Undeclared;
    int32_t timeCodeOffset = 0;

    if (transport.GetTimeCodeInfo (&timeCodeRate, &timeCodeOffset) == AAX_SUCCESS)
    {
        const auto frameRate = frameRateFromTimeCode (timeCodeRate);
        const auto framesPerSecond = frameRate.hasValue() ? frameRate->getEffectiveRate() : 0.0;
        info.setFrameRate (frameRate);
        info.setEditOriginTime (framesPerSecond != 0.0 ? timeCodeOffset / framesPerSecond : (double) timeCodeOffset);
    }

    int32_t bars = 0, beats = 0;
    int64_t displayTicks = 0;

    if (hasSamplePosition && transport.GetBarBeatPosition (&bars, &beats, &displayTicks, samplePosition) == AAX_SUCCESS)
    {
        info.setBarCount (bars);

        if (hasMeter && hasTicks && denominator > 0)
        {
            const auto ticksSinceBar = (int64_t) (beats - 1) * 4 * ticksPerQuarterNote / denominator + displayTicks;

            if (ticksSinceBar <= ticks)
                info.setPpqPositionOfLastBarStart ((double) (ticks - ticksSinceBar) / ticksPerQuarterNote);
        }
    }

    return info;
}
} // namespace AAXClasses
