// Counts the heap allocations that one thread makes while it has armed the counter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel_bench
{

/** What the calling thread allocated while armed since its last reset. */
struct AllocationTally
{
    uint64_t count = 0;
    std::vector<void*> callers;         ///< the code that called the allocator, for the first allocations
    std::vector<void*> firstBacktrace;  ///< the stack of the first allocation, when traced
};

/** Arms the calling thread's counter for its lifetime. Every replaceable operator new and
    malloc, calloc and realloc count, whichever loaded object calls them: the process's global
    allocator is replaced. Allocations of other threads are never counted. */
class CountedScope
{
public:
    CountedScope() noexcept;
    ~CountedScope();

    CountedScope (const CountedScope&) = delete;
    CountedScope& operator= (const CountedScope&) = delete;
};

/** Clears the calling thread's tally; with `traceFirst`, the next counted allocation also
    records its stack. */
void resetAllocations (bool traceFirst = false) noexcept;

/** The calling thread's tally since its last reset. Call it unarmed. */
AllocationTally allocationTally();

/** How many of `callers` lie in the shared object or executable at `path`. */
size_t callersIn (const std::vector<void*>& callers, const std::string& path);

/** Prints a recorded stack to standard output, one frame a line. */
void printBacktrace (const std::vector<void*>& frames);

} // namespace quorvel_bench
