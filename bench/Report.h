// The benchmark's printed figures.
#pragma once

#include "Measurement.h"

#include <string>
#include <vector>

namespace quorvel_bench
{

struct BlockSizeResult
{
    int blockSize = 0;
    BlockFigures direct, bridged;
};

/** The timing table: block size, direct and bridged nanoseconds per block, and their ratio. */
void printTimings (const std::vector<BlockSizeResult>& results);

/** The output level of each path's last timed block: both played the instrument. */
void printOutputPeaks (const std::vector<BlockSizeResult>& results);

/** The allocations the timed blocks made on each path, with the stack of the first one of a
    path when it was traced. `bundleBinary` is the loaded bundle, to tell its callers apart. */
void printAllocations (const std::vector<BlockSizeResult>& results, const std::string& bundleBinary);

/** The blocks of `blockSize` samples in which the automating instrument reported an edit: their
    time and their allocations. */
void printReporting (int blockSize, const BlockFigures& figures, const std::string& bundleBinary);

} // namespace quorvel_bench
