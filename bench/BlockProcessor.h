// One way of running a block of audio, as the measurement drives it.
#pragma once

namespace quorvel_bench
{

class BlockProcessor
{
public:
    virtual ~BlockProcessor() = default;

    /** Before block `index`, neither timed nor counted: its MIDI and anything else the host
        does for a block outside the plug-in's process call. */
    virtual void prepareBlock (int index) = 0;

    /** The process call itself, timed and counted. */
    virtual void processBlock() noexcept = 0;

    /** The largest magnitude in the output of the block processed last. */
    virtual float lastOutputPeak() const = 0;
};

} // namespace quorvel_bench
