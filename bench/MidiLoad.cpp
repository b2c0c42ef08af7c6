/*
 * Works out a block's events from its index and the block size alone, so that paths asking for the
 * same block get the same MIDI, whatever the order they run in.
 */
#include "MidiLoad.h"

#include <array>

namespace quorvel_bench
{

namespace
{
constexpr std::array<uint8_t, 4> chord { 60, 64, 67, 71 };
constexpr uint8_t passingNote = 76;
constexpr uint8_t noteOn = 0x90, noteOff = 0x80, velocity = 100;
constexpr int period = 4;
} // namespace

MidiLoad::MidiLoad (int blockSizeToUse)
    : blockSize (blockSizeToUse)
{
    events.reserve (size_t (maxEventsPerBlock()));
}

const std::vector<aaxhost::ScheduledMidiEvent>& MidiLoad::eventsOf (int index)
{
    events.clear();

    if (index < burstBlocks)
    {
        // Pairs of a note struck and released, spread over the block.
        for (int i = 0; i < burstEvents; ++i)
        {
            // Both events of a pair get one note: 0 and 1 play 36, 2 and 3 play 37, and after 83
            // it starts again at 36. Offsets stay below blockSize, since i stays below
            // burstEvents: at 64 samples event 599 lands at 63.
            const auto note = uint8_t (36 + (i / 2) % 48);
            add (i * blockSize / burstEvents, i % 2 == 0 ? noteOn : noteOff, note, i % 2 == 0 ? velocity : 0);
        }

        return events;
    }

    if (index == burstBlocks)
        for (const auto note : chord)
            add (0, noteOn, note, velocity);

    // Block 5 strikes the note and block 7 releases it; the burst blocks have returned above.
    if (index % period == 1)
        add (blockSize / 2, noteOn, passingNote, velocity);
    else if (index % period == 3)
        add (blockSize / 2, noteOff, passingNote, 0);

    return events;
}

void MidiLoad::add (int offset, uint8_t status, uint8_t note, uint8_t noteVelocity)
{
    aaxhost::ScheduledMidiEvent event;
    event.sample = offset;
    event.length = 3;
    event.data = { status, note, noteVelocity };
    events.push_back (event);
}

} // namespace quorvel_bench
