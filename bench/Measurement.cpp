#include "Measurement.h"

#include <algorithm>
#include <chrono>

namespace quorvel_bench
{

namespace
{
using Clock = std::chrono::steady_clock;

constexpr size_t maxCallersKept = 64;
constexpr int lagStretches = 1;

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

Measurement::Measurement (std::vector<BlockProcessor*> processors, BlockProcessor& between, bool traceFirst)
    : traceFirstAllocation (traceFirst)
{
    for (auto* processor : processors)
        paths.push_back ({ processor, {}, {} });

    paths.push_back ({ &between, {}, {} });
}

void Measurement::run (int blocks, int stretch)
{
    for (auto& path : paths)
        path.nanoseconds.reserve (path.nanoseconds.size() + size_t (blocks));

    // A processor that ran just before another would leave it the machine set up for its own
    // work, the more so for the same blocks: each stretch follows one of the processor in
    // between, and processor p runs the stretch `lag` * p stretches behind the first.
    const auto numStretches = (blocks + stretch - 1) / stretch;
    const auto numCompared = int (paths.size()) - 1;
    auto& separator = paths.back();

    for (int step = 0; step < numStretches + (numCompared - 1) * lagStretches; ++step)
    {
        for (int p = 0; p < numCompared; ++p)
        {
            const auto index = step - p * lagStretches;

            if (index >= 0 && index < numStretches)
            {
                const auto first = nextBlock + index * stretch;
                const auto count = std::min (stretch, blocks - index * stretch);
                runStretch (separator, first, count);
                runStretch (paths[size_t (p)], first, count);
            }
        }
    }

    nextBlock += blocks;
}

void Measurement::runStretch (Path& path, int first, int blocks)
{
    resetAllocations (traceFirstAllocation && path.allocations.firstBacktrace.empty());

    for (int block = first; block < first + blocks; ++block)
    {
        path.processor->prepareBlock (block);
        double nanoseconds = 0.0;

        {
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

    return (*middle + *std::max_element (sorted.begin(), middle)) / 2.0;
}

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
