/*
 * Collects an instance's notifications in a lock-free ring and turns them into JSON lines. The
 * delegate calls and poll all go through push, which several threads may run at once, while
 * writeTo is the single consumer and takes events in position order. Each cell's sequence number
 * hands it back and forth between the two sides.
 */
#include "AutomationLog.h"

#include <juce_core/juce_core.h>

#include <cstring>

namespace aaxhost
{

namespace
{
// The size must be a power of two for "position & mask" to wrap around the ring: 5 becomes 8, and
// 0 or 1 becomes 1.
size_t powerOfTwoAtLeast (size_t n)
{
    size_t size = 1;

    while (size < n)
        size <<= 1;

    return size;
}
} // namespace

AutomationLog::AutomationLog (Instance& instanceToLog, size_t capacity)
    : instance (instanceToLog),
      mask (powerOfTwoAtLeast (capacity) - 1),
      cells (new Cell[mask + 1])
{
    // Cell i starts out free for position i.
    for (size_t i = 0; i <= mask; ++i)
        cells[i].sequence.store (i, std::memory_order_relaxed);

    instance.controller().setAutomationDelegate (this);
}

void AutomationLog::beforeBlock() noexcept
{
    audioThread.store (std::this_thread::get_id(), std::memory_order_relaxed);
}

AAX_Result AutomationLog::TouchParameter (AAX_CParamID identifier)
{
    return push (Kind::touch, identifier, 0.0);
}

AAX_Result AutomationLog::ReleaseParameter (AAX_CParamID identifier)
{
    return push (Kind::release, identifier, 0.0);
}

AAX_Result AutomationLog::PostSetValueRequest (AAX_CParamID identifier, double normalizedValue)
{
    return push (Kind::value, identifier, normalizedValue);
}

AAX_Result AutomationLog::push (Kind kind, AAX_CParamID identifier, double value) noexcept
{
    auto position = nextPush.load (std::memory_order_relaxed);
    Cell* cell = nullptr;

    for (;;)
    {
        cell = &cells[position & mask];
        const auto sequence = cell->sequence.load (std::memory_order_acquire);
        // Zero means the cell is free for this position, positive that another producer took the
        // position, negative that the cell is not yet freed from the lap before. With four cells,
        // position 4 maps to cell 0: while event 0 is unread the sequence is 1 and the lead -3;
        // once read, the sequence is 4 and the lead 0.
        const auto lead = (std::ptrdiff_t) (sequence - position);

        // A failed exchange loads the current nextPush into position, so the loop just tries again
        // with it.
        if (lead == 0 && nextPush.compare_exchange_weak (position, position + 1, std::memory_order_relaxed))
            break;

        if (lead < 0)
        {
            numDropped.fetch_add (1, std::memory_order_relaxed);
            // The plug-in is told of success even though the event is lost; only the counter shows
            // it.
            return AAX_SUCCESS;
        }

        if (lead > 0)
            position = nextPush.load (std::memory_order_relaxed);
    }

    auto& event = cell->event;
    event.kind = kind;
    // Before the first block the stored id is the default one, which matches no running thread, so
    // such calls count as "other".
    event.onAudioThread = audioThread.load (std::memory_order_relaxed) == std::this_thread::get_id();
    event.value = value;
    // Clearing the array and copying one character less than its size keeps the name terminated; a
    // longer identifier is cut, and a null one leaves it empty.
    std::memset (event.parameter, 0, sizeof (event.parameter));

    if (identifier != nullptr)
        std::strncpy (event.parameter, identifier, sizeof (event.parameter) - 1);

    event.sample = 0;
    instance.transport().GetCurrentNativeSampleLocation (&event.sample);

    // The release store publishes the event fields written above to the consumer's acquire load,
    // so it has to come last.
    cell->sequence.store (position + 1, std::memory_order_release);
    return AAX_SUCCESS;
}

void AutomationLog::poll()
{
    int32_t changes = 0;

    // With 2 changes seen and a count of 5, this queues 3, 4 and 5.
    if (instance.effectParameters().GetNumberOfChanges (&changes) == AAX_SUCCESS)
        for (; changesSeen < changes; ++changesSeen)
            push (Kind::change, nullptr, double (changesSeen + 1));

    // The latency is read now, not when it was reported, so several reports since the last poll
    // can all carry the newest value.
    for (const auto reports = instance.controller().latencyReports(); latencyReportsSeen < reports; ++latencyReportsSeen)
        push (Kind::latency, nullptr, double (instance.controller().latency()));
}

void AutomationLog::writeTo (std::ostream& out)
{
    for (;;)
    {
        auto& cell = cells[nextPop & mask];

        // Stops at the first unpublished cell, even if later ones are ready, which keeps the
        // output in order.
        if (cell.sequence.load (std::memory_order_acquire) != nextPop + 1)
            return;

        // The event is copied before the cell is freed for the next lap, since a producer may
        // overwrite it right after the store.
        const auto event = cell.event;
        cell.sequence.store (nextPop + mask + 1, std::memory_order_release);
        ++nextPop;

        juce::DynamicObject::Ptr line (new juce::DynamicObject());
        const auto parameter = juce::String::fromUTF8 (event.parameter);

        switch (event.kind)
        {
            case Kind::value:
                line->setProperty ("event", "value");
                line->setProperty ("parameter", parameter);
                line->setProperty ("value", event.value);
                break;

            case Kind::touch:
            case Kind::release:
                line->setProperty ("event", event.kind == Kind::touch ? "touch" : "release");
                line->setProperty ("parameter", parameter);
                break;

            case Kind::change:
                line->setProperty ("event", "change");
                line->setProperty ("changes", (int) event.value);
                break;

            case Kind::latency:
                line->setProperty ("event", "latency");
                line->setProperty ("samples", (int) event.value);
                break;
        }

        if (event.kind == Kind::value || event.kind == Kind::touch || event.kind == Kind::release)
        {
            line->setProperty ("sample", (juce::int64) event.sample);
            line->setProperty ("thread", event.onAudioThread ? "audio" : "other");
        }

        out << juce::JSON::toString (juce::var (line.get()), true) << "\n";
    }
}

} // namespace aaxhost
