// Times several block processors over the same blocks and counts what their process calls allocate.
#pragma once

#include "AllocationCounter.h"
#include "BlockProcessor.h"

#include <vector>

namespace quorvel_bench
{

/** A processor to measure, and how many stretches of blocks it runs behind the others: a
    processor that runs blocks right after another ran the same blocks runs them faster. */
struct Measured
{
    BlockProcessor* processor;
    int delayStretches;
};

/** Drives several processors through the same consecutive blocks from the first on, a stretch
    of blocks on each in turn, so that all of them share whatever the machine does meanwhile and
    block i of one can be compared with block i of another. Each stretch comes after one of a
    processor in between, so that every measured processor starts its stretches alike. Every
    process call is timed on its own and counted. Uses the calling thread's allocation counter,
    which it resets. */
class Measurement
{
public:
    /** Measures `processors`, with `between` run before each of their stretches; the figures of
        `between` come last, after theirs. With `traceFirstAllocation`, the first allocation of
        each processor's process calls records its stack. The processors must outlive the
        measurement. */
    Measurement (const std::vector<Measured>& processors, BlockProcessor& between, bool traceFirstAllocation);

    /** Runs blocks 0 to `blocks` - 1 on every processor, `stretch` blocks at a time. Once. */
    void run (int blocks, int stretch);

    /** The nanoseconds of each process call of processor `index`, block by block. */
    const std::vector<double>& nanoseconds (size_t index) const { return paths[index].nanoseconds; }

    /** What the process calls of processor `index` allocated, from its first block on. */
    const AllocationTally& allocations (size_t index) const { return paths[index].allocations; }

private:
    struct Path
    {
        BlockProcessor* processor;
        int delayStretches;
        std::vector<double> nanoseconds;
        AllocationTally allocations;
    };

    void runStretch (Path& path, int first, int blocks);

    std::vector<Path> paths;
    bool traceFirstAllocation;
};

/** The median of `values` from index `first` on; 0 when there are none. */
double median (const std::vector<double>& values, size_t first = 0);

/** How much longer the blocks of `minuend` took than the same blocks of `subtrahend`, from block
    `first` on: the median of the differences block by block. */
double medianDifference (const std::vector<double>& minuend, const std::vector<double>& subtrahend, size_t first);

/** The median time the clock takes to time nothing, on this machine. */
double timingCost();

} // namespace quorvel_bench
