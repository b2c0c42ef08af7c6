/*
 * Answers a plug-in's questions about the playing position. Moving the transport, or changing its
 * sample rate or tempo map, works out the tempo, ticks, bar and beat at the block's start once and
 * stores them in atomics, which the queries then read. Only a bar and beat query for another
 * position calculates anew. Queries check their pointers before they write, so a refused call
 * changes none of its results.
 */
#include "Transport.h"

#include <cmath>

namespace aaxhost
{

namespace
{
/** Division that rounds towards minus infinity, so positions before 0 fall in bar 0. */
int64_t floorDivide (int64_t value, int64_t divisor) noexcept
{
    // C++ division rounds towards zero, so a negative value with a remainder needs one less: -1 /
    // 4 gives 0 and becomes -1, while -4 / 4 is exact and stays -1. The divisor must be positive.
    const auto quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}
} // namespace

void Transport::setSampleRate (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    // The position is kept in samples, so a new rate changes its time, and with it the ticks and
    // tempo.
    workOutPosition();
}

void Transport::setTempoMap (const TempoMap& newTempoMap)
{
    tempoMap = newTempoMap;
    workOutPosition();
}

void Transport::moveTo (int64_t blockStart, bool isPlaying) noexcept
{
    // Stored before workOutPosition, which reads the position back.
    position.store (blockStart, std::memory_order_relaxed);
    playing.store (isPlaying, std::memory_order_relaxed);
    workOutPosition();
}

void Transport::workOutPosition() noexcept
{
    const auto start = position.load (std::memory_order_relaxed);
    const auto musicalPosition = ticksAt (start);
    const auto barBeat = barBeatAt (musicalPosition);

    // The tempo at the block's start stands for the whole block; a change inside the block shows
    // once the transport moves past it.
    startTempo.store (tempoMap.beatsPerMinuteAt (secondsAt (start)), std::memory_order_relaxed);
    startTicks.store (musicalPosition, std::memory_order_relaxed);
    startBar.store (barBeat.bars, std::memory_order_relaxed);
    startBeat.store (barBeat.beats, std::memory_order_relaxed);
    startDisplayTicks.store (barBeat.displayTicks, std::memory_order_relaxed);
}

int64_t Transport::ticksAt (int64_t samplePosition) const noexcept
{
    // Worked out from sample 0 each time and rounded once, so rounding errors do not add up from
    // block to block. At 120 bpm and 48 kHz, sample 24000 is 0.5 s, one quarter note.
    return std::llround (tempoMap.quarterNotesAt (secondsAt (samplePosition)) * double (ticksPerQuarterNote));
}

Transport::BarBeat Transport::barBeatAt (int64_t musicalPosition) const noexcept
{
    // A beat is one note of the meter's denominator: a quarter note in 4/4, an eighth in 6/8.
    const auto ticksPerBeat = ticksPerQuarterNote * 4 / tempoMap.meterDenominator();
    const auto ticksPerBar = ticksPerBeat * tempoMap.meterNumerator();
    const auto bar = floorDivide (musicalPosition, ticksPerBar);
    // Never negative, thanks to the rounding down, so plain division is enough for the beat and
    // the ticks.
    const auto intoBar = musicalPosition - bar * ticksPerBar;

    // Bars and beats count from 1, ticks from 0. In 6/8 a bar lasts three quarter notes, so a
    // position four quarter notes in is bar 2, beat 3, tick 0; one tick before the start is in bar
    // 0, beat 6.
    return { int32_t (bar + 1), int32_t (intoBar / ticksPerBeat + 1), intoBar % ticksPerBeat };
}

AAX_Result Transport::GetCurrentTempo (double* beatsPerMinute) const
{
    if (beatsPerMinute == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *beatsPerMinute = startTempo.load (std::memory_order_relaxed);
    return AAX_SUCCESS;
}

AAX_Result Transport::GetCurrentMeter (int32_t* numerator, int32_t* denominator) const
{
    // The meter holds for the whole piece, so it comes straight from the tempo map and needs no
    // stored copy.
    if (numerator == nullptr || denominator == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *numerator = tempoMap.meterNumerator();
    *denominator = tempoMap.meterDenominator();
    return AAX_SUCCESS;
}

AAX_Result Transport::IsTransportPlaying (bool* isPlaying) const
{
    if (isPlaying == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *isPlaying = playing.load (std::memory_order_relaxed);
    return AAX_SUCCESS;
}

AAX_Result Transport::GetCurrentNativeSampleLocation (int64_t* samplePosition) const
{
    if (samplePosition == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *samplePosition = position.load (std::memory_order_relaxed);
    return AAX_SUCCESS;
}

AAX_Result Transport::GetCurrentTickPosition (int64_t* ticks) const
{
    if (ticks == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *ticks = startTicks.load (std::memory_order_relaxed);
    return AAX_SUCCESS;
}

AAX_Result Transport::GetCurrentLoopPosition (bool* isLooping, int64_t* loopStartTick, int64_t* loopEndTick) const
{
    // All three pointers are needed, though the answer is the same at any position: no loop, with
    // both ends at 0.
    if (isLooping == nullptr || loopStartTick == nullptr || loopEndTick == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *isLooping = false;
    *loopStartTick = 0;
    *loopEndTick = 0;
    return AAX_SUCCESS;
}

AAX_Result Transport::GetTimeCodeInfo (AAX_EFrameRate* frameRate, int32_t* offset) const
{
    // The rendering has no time code, so the answer is a successful one with an undeclared frame
    // rate and offset 0.
    if (frameRate == nullptr || offset == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *frameRate = AAX_eFrameRate_Undeclared;
    *offset = 0;
    return AAX_SUCCESS;
}

AAX_Result Transport::GetBarBeatPosition (int32_t* bars, int32_t* beats, int64_t* displayTicks, int64_t samplePosition) const
{
    if (bars == nullptr || beats == nullptr || displayTicks == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    // The block's own start is answered from the stored values, without a search of the tempo map.
    if (samplePosition == position.load (std::memory_order_relaxed))
    {
        *bars = startBar.load (std::memory_order_relaxed);
        *beats = startBeat.load (std::memory_order_relaxed);
        *displayTicks = startDisplayTicks.load (std::memory_order_relaxed);
        return AAX_SUCCESS;
    }

    // Other positions, before or after the block, go through the same two steps as the stored
    // values, so both ways agree.
    const auto barBeat = barBeatAt (ticksAt (samplePosition));
    *bars = barBeat.bars;
    *beats = barBeat.beats;
    *displayTicks = barBeat.displayTicks;
    return AAX_SUCCESS;
}

} // namespace aaxhost
