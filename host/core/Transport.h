// The host's transport as a plug-in reads it while it processes.
#pragma once

#include "TempoMap.h"

#include <AAX_ITransport.h>

#include <atomic>

namespace aaxhost
{

/** Set up before a rendering, moved by the render loop before each block and read by the
    plug-in during the block. Moving works out the tempo and the musical position of the block's
    start, so that the plug-in's reads during the block only answer them. Reading never blocks
    or allocates; every value is atomic so that a read from another thread sees a whole value. */
class Transport final : public AAX_ITransport
{
public:
    static constexpr int64_t ticksPerQuarterNote = 960000;

    /** Not on the audio thread while it runs: before or after a rendering. */
    void setSampleRate (double newSampleRate) noexcept;
    void setTempoMap (const TempoMap& newTempoMap);

    /** The render loop, before each block: the block's first sample and whether it plays. */
    void moveTo (int64_t blockStart, bool isPlaying) noexcept;

    AAX_Result GetCurrentTempo (double* beatsPerMinute) const override;
    AAX_Result GetCurrentMeter (int32_t* numerator, int32_t* denominator) const override;
    AAX_Result IsTransportPlaying (bool* isPlaying) const override;
    AAX_Result GetCurrentNativeSampleLocation (int64_t* samplePosition) const override;
    AAX_Result GetCurrentTickPosition (int64_t* ticks) const override;
    AAX_Result GetCurrentLoopPosition (bool* isLooping, int64_t* loopStartTick, int64_t* loopEndTick) const override;
    AAX_Result GetTimeCodeInfo (AAX_EFrameRate* frameRate, int32_t* offset) const override;
    AAX_Result GetBarBeatPosition (int32_t* bars, int32_t* beats, int64_t* displayTicks, int64_t samplePosition) const override;

private:
    struct BarBeat
    {
        int32_t bars, beats;
        int64_t displayTicks;
    };

    double secondsAt (int64_t samplePosition) const noexcept { return double (samplePosition) / sampleRate; }
    int64_t ticksAt (int64_t samplePosition) const noexcept;
    BarBeat barBeatAt (int64_t ticks) const noexcept;
    void workOutPosition() noexcept;

    double sampleRate = 48000.0;
    TempoMap tempoMap;
    std::atomic<int64_t> position { 0 };
    std::atomic<bool> playing { false };

    // Worked out for `position` whenever it or the musical time changes.
    std::atomic<double> startTempo { 120.0 };
    std::atomic<int64_t> startTicks { 0 };
    std::atomic<int32_t> startBar { 1 }, startBeat { 1 };
    std::atomic<int64_t> startDisplayTicks { 0 };
};

} // namespace aaxhost
