// The host's transport, read by a plug-in while it processes.
//
// Threads: every call may come from the audio thread during a process procedure and must not
// block. Musical positions are in ticks, 960000 to a quarter note. Each call writes its answers
// and returns AAX_SUCCESS, or returns an error and writes nothing.
#pragma once

#include "AAX.h"

class AAX_ITransport
{
public:
    virtual ~AAX_ITransport() = default;

    virtual AAX_Result GetCurrentTempo (double* beatsPerMinute) const = 0;
    virtual AAX_Result GetCurrentMeter (int32_t* numerator, int32_t* denominator) const = 0;
    virtual AAX_Result IsTransportPlaying (bool* isPlaying) const = 0;
    /** The sample position of the current block's first sample. */
    virtual AAX_Result GetCurrentNativeSampleLocation (int64_t* samplePosition) const = 0;
    /** The musical position of the current block's first sample. */
    virtual AAX_Result GetCurrentTickPosition (int64_t* ticks) const = 0;
    virtual AAX_Result GetCurrentLoopPosition (bool* isLooping, int64_t* loopStartTick, int64_t* loopEndTick) const = 0;
    virtual AAX_Result GetTimeCodeInfo (AAX_EFrameRate* frameRate, int32_t* offset) const = 0;
    /** The bar (from 1), beat (from 1) and ticks into the beat at `samplePosition`. */
    virtual AAX_Result GetBarBeatPosition (int32_t* bars, int32_t* beats, int64_t* displayTicks, int64_t samplePosition) const = 0;
};
