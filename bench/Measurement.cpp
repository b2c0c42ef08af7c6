/*
 * Times process calls and counts their allocations stretch by stretch, and reduces times to
 * medians. run decides the order and hands each stretch to runStretch, which prepares every block
 * outside the timed part. All paths share the thread's allocation counter, so it is reset before
 * each stretch and added to the path's total right after.
 */
#include "Measurement.h"

#include <algorithm>
#include <chrono>

namespace quorvel_bench
{

namespace
{
using Clock = std::chrono::steady_clock;

// Bounds the callers kept for a path, not its count, which goes on past this.
constexpr size_t maxCallersKept = 64;

void addTally (AllocationTally& total, const AllocationTally& tally)
{
    total.count += tally.count;

    for (auto* caller : tally.callers)
        if (total.callers.size() < maxCallersKept)
            total.callers.push_back (caller);

    if (total.firstBacktrace.empty())
        total.firstBacktrace = tally.firstBacktrace;
}
} // namespace

Measurement::Measurement (const std::vector<Measured>& processors, BlockProcessor& between, bool traceFirst)
    : traceFirstAllocation (traceFirst)
{
    for (const auto& [processor, delay] : processors)
        paths.push_back ({ processor, delay, {}, {} });

    // Last, where run finds it as the separator, and so that the other indices follow the order of
    // processors.
    paths.push_back ({ &between, 0, {}, {} });
}

// 10 blocks in stretches of 4 make 3 stretches, of 4, 4 and 2 blocks. stretch must be above 0, as
// it divides.
void Measurement::run (int blocks, int stretch)
{
    for (auto& path : paths)
        path.nanoseconds.reserve (size_t (blocks));

    // In each round every processor runs its next stretch, after a stretch of the one in
    // between; a delayed processor runs the stretch that many rounds behind.
    const auto numStretches = (blocks + stretch - 1) / stretch;
    const auto separator = paths.end() - 1;
    int maxDelay = 0;

    for (auto path = paths.begin(); path != separator; ++path)
        maxDelay = std::max (maxDelay, path->delayStretches);

    // The extra rounds let delayed processors finish: with 3 stretches, a delay of 2 runs them in
    // rounds 2, 3 and 4.
    for (int round = 0; round < numStretches + maxDelay; ++round)
    {
        for (auto path = paths.begin(); path != separator; ++path)
        {
            const auto index = round - path->delayStretches;

            if (index >= 0 && index < numStretches)
            {
                const auto first = index * stretch;
                const auto count = std::min (stretch, blocks - first);
                runStretch (*separator, first, count);
                runStretch (*path, first, count);
            }
        }
    }
}

void Measurement::runStretch (Path& path, int first, int blocks)
{
    resetAllocations (traceFirstAllocation && path.allocations.firstBacktrace.empty());

    for (int block = first; block < first + blocks; ++block)
    {
        path.processor->prepareBlock (block);
        double nanoseconds = 0.0;

        {
            // Ends before the time is stored, so that a growing vector is not counted as the
            // processor's allocation.
            const CountedScope counted;
            const auto start = Clock::now();
            path.processor->processBlock();
            nanoseconds = std::chrono::duration<double, std::nano> (Clock::now() - start).count();
        }

        path.nanoseconds.push_back (nanoseconds);
    }

    addTally (path.allocations, allocationTally());
}

double median (const std::vector<double>& values, size_t first)
{
    if (first >= values.size())
        return 0.0;

    std::vector<double> sorted (values.begin() + std::ptrdiff_t (first), values.end());
    const auto middle = sorted.begin() + std::ptrdiff_t (sorted.size() / 2);
    std::nth_element (sorted.begin(), middle, sorted.end());

    if (sorted.size() % 2 != 0)
        return *middle;

    // Nothing before middle is larger than it, so the largest there is the lower middle value: 1,
    // 2, 3, 10 gives (3 + 2) / 2 = 2.5.
    return (*middle + *std::max_element (sorted.begin(), middle)) / 2.0;
}

// Blocks that only one side has are left out. Times of 10, 12, 20 against 9, 5, 11 differ by 1, 7,
// 9, which gives 7, where the two medians differ by 3.
double medianDifference (const std::vector<double>& minuend, const std::vector<double>& subtrahend, size_t first)
{
    std::vector<double> differences;

    for (auto i = first; i < std::min (minuend.size(), subtrahend.size()); ++i)
        differences.push_back (minuend[i] - subtrahend[i]);

    return median (differences);
}

double timingCost()
{
    std::vector<double> nanoseconds (100000);

    for (auto& time : nanoseconds)
    {
        const auto start = Clock::now();
        time = std::chrono::duration<double, std::nano> (Clock::now() - start).count();
    }

    return median (nanoseconds);
}

} // namespace quorvel_bench
