#include "Measurement.h"

#include <algorithm>
#include <chrono>
#include <numeric>

namespace quorvel_bench
{

namespace
{
constexpr size_t maxCallersKept = 64;

double median (std::vector<double> values)
{
    if (values.empty())
        return 0.0;

    const auto middle = values.begin() + static_cast<std::ptrdiff_t> (values.size() / 2);
    std::nth_element (values.begin(), middle, values.end());

    if (values.size() % 2 != 0)
        return *middle;

    return (*middle + *std::max_element (values.begin(), middle)) / 2.0;
}
} // namespace

Measurement::Measurement (BlockProcessor& processorToMeasure, bool traceFirst)
    : processor (processorToMeasure),
      traceFirstAllocation (traceFirst)
{
}

void Measurement::warmUp (int blocks)
{
    for (int i = 0; i < blocks; ++i)
    {
        processor.prepareBlock (nextBlock++);
        processor.processBlock();
    }
}

void Measurement::timeBlocks (int blocks)
{
    using Clock = std::chrono::steady_clock;

    const auto first = nanoseconds.size();
    nanoseconds.resize (first + static_cast<size_t> (blocks));
    resetAllocations (traceFirstAllocation && allocations.firstBacktrace.empty());

    for (auto time = nanoseconds.begin() + static_cast<std::ptrdiff_t> (first); time != nanoseconds.end(); ++time)
    {
        processor.prepareBlock (nextBlock++);

        const CountedScope counted;
        const auto start = Clock::now();
        processor.processBlock();
        *time = std::chrono::duration<double, std::nano> (Clock::now() - start).count();
    }

    addTally (allocationTally());
}

void Measurement::addTally (const AllocationTally& tally)
{
    allocations.count += tally.count;

    for (auto* caller : tally.callers)
        if (allocations.callers.size() < maxCallersKept)
            allocations.callers.push_back (caller);

    if (allocations.firstBacktrace.empty())
        allocations.firstBacktrace = tally.firstBacktrace;
}

BlockFigures Measurement::figures() const
{
    BlockFigures result;
    result.timedBlocks = int (nanoseconds.size());
    result.medianNanoseconds = median (nanoseconds);
    result.meanNanoseconds = nanoseconds.empty() ? 0.0
                                                 : std::accumulate (nanoseconds.begin(), nanoseconds.end(), 0.0) / double (nanoseconds.size());
    result.lastOutputPeak = processor.lastOutputPeak();
    result.allocations = allocations;
    return result;
}

} // namespace quorvel_bench
