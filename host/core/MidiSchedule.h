// A MIDI file as the render loop plays it: channel messages at sample positions, taken from the
// file as the rendering goes, and its tempo map.
#pragma once

#include "MidiTiming.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace aaxhost
{

struct ScheduledMidiEvent
{
    int64_t sample = 0;                 ///< position from the start of the rendering
    uint32_t length = 0;                ///< bytes used of `data`, 1 to 3
    std::array<uint8_t, 3> data {};
};

/** Keeps the file as read, in ticks, and works out each channel message's sample only when it
    is taken, so that it needs no memory beyond the file's own for a rendering of any length. */
class MidiSchedule
{
public:
    /** Schedules `file` (timestamps in ticks, as read) at `sampleRate`: each message at the
        sample nearest its time. Throws std::runtime_error saying what is wrong when its timing
        cannot be played (see MidiTiming) or its last message comes later than the longest
        rendering. */
    MidiSchedule (juce::MidiFile file, double sampleRate);

    /** The file's tempo changes, and its first time signature (4/4 without one). */
    const TempoMap& tempoMap() const noexcept { return timing.tempoMap(); }

    /** The sample just after the last event, so that a rendering of this length plays every
        event; 0 without events. */
    int64_t endSample() const noexcept { return end; }

    /** What a person should know about the file although it plays: tracks that may be cut short. */
    const std::vector<std::string>& warnings() const noexcept { return notes; }

    /** Takes the channel messages of every track by ascending time; messages at the same time
        keep the order of their track, and tracks their order in the file. Only the position in
        each track is kept; the schedule must neither move nor go away while a cursor exists. */
    class Cursor
    {
    public:
        explicit Cursor (const MidiSchedule& schedule);

        /** The next event, or null when every event has been taken. */
        const ScheduledMidiEvent* next() const noexcept { return heads.empty() ? nullptr : &current; }

        /** Takes the next event. Allocates nothing. */
        void advance() noexcept;

    private:
        struct Head
        {
            double tick;
            int track;
            int index;
        };

        /** Heap order: `a` plays after `b`. */
        static bool comesLater (const Head& a, const Head& b) noexcept;
        void pushFrom (int track, int index) noexcept;
        void loadCurrent() noexcept;

        const MidiSchedule& schedule;
        std::vector<Head> heads;   ///< a heap of each track's next channel message, the earliest on top
        ScheduledMidiEvent current;
    };

private:
    int64_t sampleAt (double tick) const noexcept;

    juce::MidiFile file;
    MidiTiming timing;
    double sampleRate;
    int64_t end = 0;
    std::vector<std::string> notes;
};

/** Reads and schedules the standard MIDI file at `path`. Throws std::runtime_error naming the
    file and saying what is wrong when it cannot be read or played. */
MidiSchedule readMidiFile (const std::string& path, double sampleRate);

} // namespace aaxhost
