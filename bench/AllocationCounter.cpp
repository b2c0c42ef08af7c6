#include "AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

// glibc's own allocator, under the names it exports besides malloc and friends.
extern "C"
{
void* __libc_malloc (size_t size);
void* __libc_calloc (size_t count, size_t size);
void* __libc_realloc (void* pointer, size_t size);
void* __libc_memalign (size_t alignment, size_t size);
}

namespace quorvel_bench
{

namespace
{
constexpr size_t maxCallers = 64;
constexpr int maxFrames = 48;

struct ThreadCounter
{
    bool armed;
    bool busy;        // inside the counter itself: what it allocates is not counted
    bool traceNext;
    uint64_t count;
    size_t numCallers;
    std::array<void*, maxCallers> callers;
    int numFrames;
    std::array<void*, maxFrames> frames;
};

// Plain data with a constant initialiser: reaching it never allocates nor runs a constructor.
thread_local ThreadCounter counter {};

void noteAllocation (void* caller) noexcept
{
    auto& c = counter;

    if (! c.armed || c.busy)
        return;

    c.busy = true;
    ++c.count;

    if (c.numCallers < maxCallers)
        c.callers[c.numCallers++] = caller;

    if (c.traceNext)
    {
        c.traceNext = false;
        c.numFrames = backtrace (c.frames.data(), maxFrames);
    }

    c.busy = false;
}

/** `size` bytes (at least one) from glibc, counted as an allocation by `caller`. */
void* countedMemory (void* caller, size_t size) noexcept
{
    noteAllocation (caller);
    return __libc_malloc (size == 0 ? 1 : size);
}

void* countedMemory (void* caller, size_t size, std::align_val_t alignment) noexcept
{
    noteAllocation (caller);
    return __libc_memalign (static_cast<size_t> (alignment), size == 0 ? 1 : size);
}

void* orThrow (void* memory)
{
    if (memory == nullptr)
        throw std::bad_alloc();

    return memory;
}
} // namespace

CountedScope::CountedScope() noexcept  { counter.armed = true; }
CountedScope::~CountedScope()          { counter.armed = false; }

void resetAllocations (bool traceFirst) noexcept
{
    if (traceFirst)
    {
        // The first backtrace loads the unwinder, which allocates: do that now, uncounted.
        std::array<void*, 1> frame {};
        backtrace (frame.data(), 1);
    }

    counter = ThreadCounter {};
    counter.traceNext = traceFirst;
}

AllocationTally allocationTally()
{
    const auto& c = counter;
    return { c.count,
             std::vector<void*> (c.callers.begin(), c.callers.begin() + static_cast<std::ptrdiff_t> (c.numCallers)),
             std::vector<void*> (c.frames.begin(), c.frames.begin() + c.numFrames) };
}

size_t callersIn (const std::vector<void*>& callers, const std::string& path)
{
    size_t found = 0;

    for (auto* caller : callers)
    {
        Dl_info info {};
        std::error_code error;

        if (dladdr (caller, &info) != 0 && info.dli_fname != nullptr
            && std::filesystem::equivalent (info.dli_fname, path, error))
            ++found;
    }

    return found;
}

void printBacktrace (const std::vector<void*>& frames)
{
    std::fflush (stdout);
    backtrace_symbols_fd (frames.data(), static_cast<int> (frames.size()), STDOUT_FILENO);
}

} // namespace quorvel_bench

// The process's global allocator, replaced so that the counter sees every allocation: those of
// the benchmark, of the framework inside it, and of every shared object it loads, which bind to
// these definitions. Each forwards to glibc's allocator. The matching operator delete forms are
// left to the C++ library: they call free, which takes back what glibc's allocator gave.
#define QUORVEL_BENCH_EXPORTED __attribute__ ((visibility ("default")))

extern "C"
{
QUORVEL_BENCH_EXPORTED void* malloc (size_t size) noexcept
{
    quorvel_bench::noteAllocation (__builtin_return_address (0));
    return __libc_malloc (size);
}

QUORVEL_BENCH_EXPORTED void* calloc (size_t count, size_t size) noexcept
{
    quorvel_bench::noteAllocation (__builtin_return_address (0));
    return __libc_calloc (count, size);
}

QUORVEL_BENCH_EXPORTED void* realloc (void* pointer, size_t size) noexcept
{
    quorvel_bench::noteAllocation (__builtin_return_address (0));
    return __libc_realloc (pointer, size);
}
}

using quorvel_bench::countedMemory;
using quorvel_bench::orThrow;

QUORVEL_BENCH_EXPORTED void* operator new (size_t size)   { return orThrow (countedMemory (__builtin_return_address (0), size)); }
QUORVEL_BENCH_EXPORTED void* operator new[] (size_t size) { return orThrow (countedMemory (__builtin_return_address (0), size)); }

QUORVEL_BENCH_EXPORTED void* operator new (size_t size, const std::nothrow_t&) noexcept
{
    return countedMemory (__builtin_return_address (0), size);
}

QUORVEL_BENCH_EXPORTED void* operator new[] (size_t size, const std::nothrow_t&) noexcept
{
    return countedMemory (__builtin_return_address (0), size);
}

QUORVEL_BENCH_EXPORTED void* operator new (size_t size, std::align_val_t alignment)
{
    return orThrow (countedMemory (__builtin_return_address (0), size, alignment));
}

QUORVEL_BENCH_EXPORTED void* operator new[] (size_t size, std::align_val_t alignment)
{
    return orThrow (countedMemory (__builtin_return_address (0), size, alignment));
}

QUORVEL_BENCH_EXPORTED void* operator new (size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return countedMemory (__builtin_return_address (0), size, alignment);
}

QUORVEL_BENCH_EXPORTED void* operator new[] (size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return countedMemory (__builtin_return_address (0), size, alignment);
}
