// Times several block processors over the same blocks and counts what their process calls allocate.
#pragma once

#include "AllocationCounter.h"
#include "BlockProcessor.h"

#include <vector>

namespace quorvel_bench
{

/** Drives several processors through the same consecutive blocks, a stretch of blocks on each
    in turn, so that all of them share whatever the machine does meanwhile and block i of one
    can be compared with block i of another. Each stretch comes after one of a processor in
    between, so that every compared processor starts its stretches from the same state, and no
    processor runs blocks soon after another ran the same ones. Every process call is timed on its own and counted,
    from the first block on. Uses the calling thread's allocation counter, which it resets. */
class Measurement
{
public:
    /** Compares `processors`, with `between` run before each of their stretches; the figures of
        `between` come last, after theirs. With `traceFirstAllocation`, the first allocation of
        each processor's process calls records its stack. The processors must outlive the
        measurement. */
    Measurement (std::vector<BlockProcessor*> processors, BlockProcessor& between, bool traceFirstAllocation);

    /** Runs `blocks` more blocks on every processor, `stretch` blocks at a time. */
    void run (int blocks, int stretch);

    /** The nanoseconds of each process call of processor `index`, block by block. */
    const std::vector<double>& nanoseconds (size_t index) const { return paths[index].nanoseconds; }

    /** What the process calls of processor `index` allocated, from its first block on. */
    const AllocationTally& allocations (size_t index) const { return paths[index].allocations; }

private:
    struct Path
    {
        BlockProcessor* processor;
        std::vector<double> nanoseconds;
        AllocationTally allocations;
    };

    void runStretch (Path& path, int first, int blocks);

    std::vector<Path> paths;
    bool traceFirstAllocation;
    int nextBlock = 0;
};

/** The median of `values` from index `first` on; 0 when there are none. */
double median (const std::vector<double>& values, size_t first = 0);

/** How much longer the blocks of `minuend` took than the same blocks of `subtrahend`, from block
    `first` on: the median of the differences block by block. */
double medianDifference (const std::vector<double>& minuend, const std::vector<double>& subtrahend, size_t first);

/** The median time the clock takes to time nothing, on this machine. */
double timingCost();

} // namespace quorvel_bench
