// Times a block processor over many blocks and counts what its process calls allocate.
#pragma once

#include "AllocationCounter.h"
#include "BlockProcessor.h"

#include <vector>

namespace quorvel_bench
{

struct BlockFigures
{
    int timedBlocks = 0;
    double medianNanoseconds = 0.0;
    double meanNanoseconds = 0.0;
    float lastOutputPeak = 0.0f;    ///< proves the instrument played
    AllocationTally allocations;    ///< made by the process calls of the timed blocks
};

/** Drives one processor through consecutive blocks, in stretches, so that the stretches of
    several processors can take turns and share whatever the machine does meanwhile. Uses the
    calling thread's allocation counter, which it resets. */
class Measurement
{
public:
    /** With `traceFirstAllocation`, the first allocation a timed block makes records its stack. */
    Measurement (BlockProcessor& processor, bool traceFirstAllocation);

    /** Processes `blocks` blocks untimed and uncounted. */
    void warmUp (int blocks);

    /** Processes `blocks` more blocks, each process call timed on its own and counted. */
    void timeBlocks (int blocks);

    BlockFigures figures() const;

private:
    void addTally (const AllocationTally& tally);

    BlockProcessor& processor;
    bool traceFirstAllocation;
    int nextBlock = 0;
    std::vector<double> nanoseconds;
    AllocationTally allocations;
};

} // namespace quorvel_bench
