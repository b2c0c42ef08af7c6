// The benchmark's printed figures.
#pragma once

#include "AllocationCounter.h"

#include <string>
#include <vector>

namespace quorvel_bench
{

struct PathFigures
{
    double medianNanoseconds = 0.0;
    float lastOutputPeak = 0.0f;    ///< proves the instrument played
    AllocationTally allocations;    ///< made by the process calls of every block
};

struct BlockSizeResult
{
    int blockSize = 0;
    int timedBlocks = 0;
    double overheadNanoseconds = 0.0;   ///< the median of bridged minus direct, block by block
    double floorNanoseconds = 0.0;      ///< the floor path's median, without the clock's own cost
    PathFigures direct, bridged;
};

/** The timing table: per block size the direct and bridged medians, the bridge's overhead, the
    floor beside it, and the ratio of bridged to direct (direct plus overhead, over direct). */
void printTimings (const std::vector<BlockSizeResult>& results);

/** The output level of each path's last block: both played the instrument. */
void printOutputPeaks (const std::vector<BlockSizeResult>& results);

/** The allocations that every block made on each path, with the stack of the first one of a
    path when it was traced. `bundleBinary` is the loaded bundle, to tell its callers apart. */
void printAllocations (const std::vector<BlockSizeResult>& results, const std::string& bundleBinary);

/** The `blocks` blocks of `blockSize` samples in which the automating instrument reported an
    edit: their time and their allocations. */
void printReporting (int blockSize, int blocks, const PathFigures& figures, const std::string& bundleBinary);

} // namespace quorvel_bench
