// The play head's position in the framework's terms, from what the host's transport answers.
#pragma once

#include <AAX_ITransport.h>

#include <juce_audio_basics/juce_audio_basics.h>

namespace AAXClasses
{
/** The position of the transport's current block: tempo, meter, play state, sample and musical
    position, loop points, time code and the last bar's start, each as far as the transport
    answers it; the time in seconds at `sampleRate` (0 when the rate is not positive). Makes one
    call of each kind on the transport; never blocks or allocates. */
juce::AudioPlayHead::PositionInfo positionFromTransport (const AAX_ITransport& transport, double sampleRate);
} // namespace AAXClasses
