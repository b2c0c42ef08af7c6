// The offline render loop: a MIDI schedule and input audio through one instance, block by block.
#pragma once

#include "Instance.h"
#include "MidiSchedule.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>

namespace aaxhost
{

struct RenderSettings
{
    int blockSize = 512;
    double tailSeconds = 1.0;   ///< rendered after the last MIDI event
    bool bypass = false;        ///< the data-in port packet of every block

    /** Called on the audio thread before each block with its first sample and its length, for
        what the host does between blocks; it must neither block for long nor throw. */
    std::function<void (int64_t blockStart, int numSamples)> beforeBlock;
};

/** Called on the caller's thread while the audio thread renders, with the part done (0 to 1).
    It must not throw. */
using RenderProgress = std::function<void (double fraction)>;

/** The samples a rendering lasts: the longer of the MIDI schedule and its tail, and the input. */
int64_t renderLength (const MidiSchedule& schedule, int inputLength, double tailSeconds, double sampleRate) noexcept;

/** Renders through `instance`, initialised for blocks of at least `settings.blockSize` samples,
    on an audio thread of its own, as fast as it can. Each block gets the events that fall in
    it, with timestamps into the block; the transport plays from sample 0. `input`'s channels
    feed the instance's inputs (a mono input feeds all of them); a shorter input is padded with
    silence. Answers the instance's output channels over `renderLength` samples. Everything the
    audio thread uses is allocated before it starts. Throws std::invalid_argument when the
    instance is not initialised for such blocks, the tail is negative or the rendering would be
    too long. */
juce::AudioBuffer<float> render (Instance& instance, const MidiSchedule& schedule, const juce::AudioBuffer<float>& input,
                                 const RenderSettings& settings, const RenderProgress& progress = {});

} // namespace aaxhost
