// What reaches the host from an instance while it runs: its parameters' touches, releases and
// values, the change count the host reads and the latencies it is told, one JSON object a line.
#pragma once

#include "Instance.h"

#include <AAX_IAutomation.h>

#include <atomic>
#include <memory>
#include <ostream>
#include <thread>

namespace aaxhost
{

/** The instance's automation delegate from construction on, so construct it before the instance
    is initialised; it must stay until the instance is uninitialised. The plug-in's calls land in a
    queue of fixed size, which takes them on any thread without blocking or allocating (a call
    that finds the queue full is counted and dropped); the host's own thread writes them out. */
class AutomationLog final : public AAX_IAutomationDelegate
{
public:
    explicit AutomationLog (Instance& instance, size_t capacity = size_t (1) << 16);

    AutomationLog (const AutomationLog&) = delete;
    AutomationLog& operator= (const AutomationLog&) = delete;

    /** The audio thread, before each block: calls on this thread are the audio thread's. */
    void beforeBlock() noexcept;

    /** The host's own thread, while the instance is initialised: queues a change notice for each
        step of the instance's change count and a latency for each report of it since the last
        look. */
    void poll();

    /** The host's own thread: writes out what was queued, oldest first, and forgets it. A line
        is {"event": "value", "parameter", "value", "sample", "thread"} for a value change,
        "touch" and "release" with "parameter", "sample" and "thread", {"event": "change",
        "changes"} and {"event": "latency", "samples"}; "sample" is the first sample of the
        block that was current, "thread" "audio" or "other". */
    void writeTo (std::ostream& out);

    /** Calls dropped because the queue was full. */
    uint64_t dropped() const noexcept { return numDropped.load(); }

    AAX_Result TouchParameter (AAX_CParamID identifier) override;
    AAX_Result ReleaseParameter (AAX_CParamID identifier) override;
    AAX_Result PostSetValueRequest (AAX_CParamID identifier, double normalizedValue) override;

private:
    enum class Kind : uint8_t { value, touch, release, change, latency };

    struct Event
    {
        Kind kind = Kind::value;
        bool onAudioThread = false;
        char parameter[kAAX_ParameterIdentifierMaxSize] = {};
        double value = 0.0;         // the value, the change count or the latency
        int64_t sample = 0;
    };

    // A bounded queue for many producers and one consumer: a cell is free for the producer that
    // claimed position p while its sequence is p, and holds an event for the consumer once its
    // sequence is p + 1.
    struct Cell
    {
        std::atomic<size_t> sequence { 0 };
        Event event;
    };

    AAX_Result push (Kind kind, AAX_CParamID identifier, double value) noexcept;

    Instance& instance;
    const size_t mask;
    std::unique_ptr<Cell[]> cells;
    std::atomic<size_t> nextPush { 0 };
    size_t nextPop = 0;
    std::atomic<uint64_t> numDropped { 0 };
    std::atomic<std::thread::id> audioThread {};
    int32_t changesSeen = 0;
    uint32_t latencyReportsSeen = 0;
};

} // namespace aaxhost
