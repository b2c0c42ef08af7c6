// The MIDI the benchmark plays, block by block, the same on every path.
#pragma once

#include <MidiSchedule.h>

#include <cstdint>
#include <vector>

namespace quorvel_bench
{

/** A burst of MIDI right after preparation: 600 events, notes struck and released, in each of
    the first four blocks. Then a four-note chord struck in block 4 and held, and one more note
    struck in the middle of every fourth block and released two blocks later, so that voices
    keep starting and stopping. */
class MidiLoad
{
public:
    static constexpr int burstBlocks = 4;
    static constexpr int burstEvents = 600;

    explicit MidiLoad (int blockSize);

    /** The most events any block has. */
    static constexpr int maxEventsPerBlock() { return burstEvents + 5; }

    /** The events of block `index`, each with its offset into the block in `sample`. The
        storage is reused: the answer holds until the next call. */
    const std::vector<aaxhost::ScheduledMidiEvent>& eventsOf (int index);

private:
    void add (int offset, uint8_t status, uint8_t note, uint8_t noteVelocity);

    int blockSize;
    std::vector<aaxhost::ScheduledMidiEvent> events;
};

} // namespace quorvel_bench
