/*
 * Writes finished figures to standard output. The bridged/direct ratio and the number of callers
 * inside the bundle are worked out here; the other figures are printed as the results hold them.
 * printAllocations and printReporting both pass their figures on to printFirstAllocation, which
 * adds the details below their counts and stays silent for a path that allocated nothing.
 */
#include "Report.h"

#include <cstdio>

namespace quorvel_bench
{

namespace
{
void printFirstAllocation (const char* path, const BlockFigures& figures, const std::string& bundleBinary)
{
    const auto& tally = figures.allocations;

    if (tally.count == 0)
        return;

    // The number of callers is printed, not the count, because Measurement keeps at most 64
    // callers for a path while its count goes on.
    std::printf ("  %s: %zu of the first %zu allocations were called from inside the bundle\n",
                 path, callersIn (tally.callers, bundleBinary), tally.callers.size());

    // Empty when no stack was recorded, as in a measurement made without traceFirstAllocation.
    if (! tally.firstBacktrace.empty())
    {
        std::printf ("  %s: stack of the first allocation:\n", path);
        printBacktrace (tally.firstBacktrace);
    }
}
} // namespace

void printTimings (const std::vector<BlockSizeResult>& results)
{
    std::printf ("%10s %8s %26s %26s %16s\n", "block size", "blocks", "direct ns/block", "bridged ns/block", "bridged/direct");
    std::printf ("%10s %8s %26s %26s %16s\n", "", "", "(median, mean)", "(median, mean)", "(median)");

    // The last column divides one median by the other and leaves the means out: 1200 ns bridged
    // against 1000 ns direct prints as 1.200.
    for (const auto& result : results)
        std::printf ("%10d %8d %14.0f, %9.0f %14.0f, %9.0f %16.3f\n",
                     result.blockSize, result.direct.timedBlocks,
                     result.direct.medianNanoseconds, result.direct.meanNanoseconds,
                     result.bridged.medianNanoseconds, result.bridged.meanNanoseconds,
                     result.bridged.medianNanoseconds / result.direct.medianNanoseconds);
}

void printOutputPeaks (const std::vector<BlockSizeResult>& results)
{
    for (const auto& result : results)
        std::printf ("block size %d: output peak of the last timed block: direct %.4f, bridged %.4f\n",
                     result.blockSize, (double) result.direct.lastOutputPeak, (double) result.bridged.lastOutputPeak);
}

void printAllocations (const std::vector<BlockSizeResult>& results, const std::string& bundleBinary)
{
    for (const auto& result : results)
    {
        // The number of blocks is the direct path's and stands for both, so the two counts compare
        // only when both paths timed equally many. The casts match the counts to %llu, whatever
        // their own type.
        std::printf ("block size %d: allocations during %d processed blocks: direct %llu, bridged %llu\n",
                     result.blockSize, result.direct.timedBlocks,
                     (unsigned long long) result.direct.allocations.count,
                     (unsigned long long) result.bridged.allocations.count);

        printFirstAllocation ("direct", result.direct, bundleBinary);
        printFirstAllocation ("bridged", result.bridged, bundleBinary);
    }
}

void printReporting (int blockSize, const BlockFigures& figures, const std::string& bundleBinary)
{
    // The instrument's file name is part of the text, so the figures of another instrument would
    // be printed under it too.
    std::printf ("block size %d, QuorvelFixture-automating.so reporting a touch, a value and a release from inside its "
                 "processing every block: %d processed blocks, median %.0f ns a block, output peak %.4f, allocations %llu\n",
                 blockSize, figures.timedBlocks, figures.medianNanoseconds, (double) figures.lastOutputPeak,
                 (unsigned long long) figures.allocations.count);

    printFirstAllocation ("reporting", figures, bundleBinary);
}

} // namespace quorvel_bench
