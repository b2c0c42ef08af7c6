#include "Report.h"

#include <cstdio>

namespace quorvel_bench
{

namespace
{
void printFirstAllocation (const char* path, const PathFigures& figures, const std::string& bundleBinary)
{
    const auto& tally = figures.allocations;

    if (tally.count == 0)
        return;

    std::printf ("  %s: %zu of the first %zu allocations were called from inside the bundle\n",
                 path, callersIn (tally.callers, bundleBinary), tally.callers.size());

    if (! tally.firstBacktrace.empty())
    {
        std::printf ("  %s: stack of the first allocation:\n", path);
        printBacktrace (tally.firstBacktrace);
    }
}
} // namespace

void printTimings (const std::vector<BlockSizeResult>& results)
{
    std::printf ("%10s %8s %12s %12s %12s %12s %16s\n", "block size", "blocks", "direct", "bridged", "overhead", "floor", "bridged/direct");
    std::printf ("%10s %8s %12s %12s %12s %12s %16s\n", "", "", "ns/block", "ns/block", "ns/block", "ns/block", "");

    for (const auto& result : results)
        std::printf ("%10d %8d %12.0f %12.0f %12.0f %12.0f %16.4f\n",
                     result.blockSize, result.timedBlocks,
                     result.direct.medianNanoseconds, result.bridged.medianNanoseconds,
                     result.overheadNanoseconds, result.floorNanoseconds,
                     (result.direct.medianNanoseconds + result.overheadNanoseconds) / result.direct.medianNanoseconds);
}

void printOutputPeaks (const std::vector<BlockSizeResult>& results)
{
    for (const auto& result : results)
        std::printf ("block size %d: output peak of the last block: direct %.4f, bridged %.4f\n",
                     result.blockSize, (double) result.direct.lastOutputPeak, (double) result.bridged.lastOutputPeak);
}

void printAllocations (const std::vector<BlockSizeResult>& results, const std::string& bundleBinary)
{
    for (const auto& result : results)
    {
        // The framework's hosting of the instrument allocates alike on both paths; what the bridged
        // path makes beyond it is the bridge's own.
        std::printf ("block size %d: allocations in every block from the first after preparation: direct %llu, bridged %llu, "
                     "the bridge's own (bridged minus direct) %lld\n",
                     result.blockSize,
                     (unsigned long long) result.direct.allocations.count,
                     (unsigned long long) result.bridged.allocations.count,
                     (long long) result.bridged.allocations.count - (long long) result.direct.allocations.count);

        printFirstAllocation ("direct", result.direct, bundleBinary);
        printFirstAllocation ("bridged", result.bridged, bundleBinary);
    }
}

void printReporting (int blockSize, int blocks, const PathFigures& figures, const std::string& bundleBinary)
{
    std::printf ("block size %d, QuorvelFixture-automating.so reporting a touch, a value and a release from inside its "
                 "processing every block: %d processed blocks, median %.0f ns a block, output peak %.4f, allocations %llu\n",
                 blockSize, blocks, figures.medianNanoseconds, (double) figures.lastOutputPeak,
                 (unsigned long long) figures.allocations.count);

    printFirstAllocation ("reporting", figures, bundleBinary);
}

} // namespace quorvel_bench
