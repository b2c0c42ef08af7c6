// The offline render loop: a MIDI schedule and input audio through one instance, block by block.
#pragma once

#include "Instance.h"
#include "MidiSchedule.h"
#include "RenderStreams.h"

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

struct RenderSummary
{
    int64_t numSamples = 0;
    int numChannels = 0;
    double sampleRate = 0.0;
    int64_t lateMidiEvents = 0;       ///< played in a block after their own, which was full
    int64_t unplayedMidiEvents = 0;   ///< still waiting for a block when the rendering ended
};

/** Called on the caller's thread between runs of blocks, with the part done (0 to 1). It must
    not throw. */
using RenderProgress = std::function<void (double fraction)>;

/** The samples a rendering lasts: the longer of the MIDI schedule and its tail, and the input.
    Throws std::invalid_argument for a tail that is not from 0 to limits::maxRenderSeconds, and
    std::runtime_error when the rendering would last longer than that. */
int64_t renderLength (const MidiSchedule& schedule, int64_t inputLength, double tailSeconds, double sampleRate);

/** Renders `renderLength` samples through `instance`, initialised for blocks of at least
    `settings.blockSize` samples, as fast as it can. Each block gets the events that fall in it,
    with timestamps into the block, up to limits::maxMidiEventsPerBlock; events that do not fit
    wait for the next block and come at its start. The transport plays from sample 0. `input`
    (null for silence) feeds the instance's inputs and `output` takes its output channels.

    The caller's thread reads the input, schedules the MIDI events and writes the output a run
    of blocks at a time, while an audio thread of its own processes the run's blocks; so memory
    grows with the block size and the densest run of MIDI events, never with the length of the
    rendering. Answers what was rendered. Throws std::invalid_argument when the instance is not
    initialised for such blocks or the tail is out of range, and passes on what renderLength,
    the input and the output throw. */
RenderSummary render (Instance& instance, const MidiSchedule& schedule, RenderInput* input, RenderOutput& output,
                      const RenderSettings& settings, const RenderProgress& progress = {});

} // namespace aaxhost
