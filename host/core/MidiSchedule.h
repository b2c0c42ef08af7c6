// A MIDI file as the render loop plays it: channel messages at sample positions, and its tempo map.
#pragma once

#include "TempoMap.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace juce { class MidiFile; }

namespace aaxhost
{

struct ScheduledMidiEvent
{
    int64_t sample = 0;                 ///< position from the start of the rendering
    uint32_t length = 0;                ///< bytes used of `data`, 1 to 3
    std::array<uint8_t, 3> data {};
};

struct MidiSchedule
{
    /** The channel messages of every track, by ascending time; messages at the same time keep
        the order of their track, and tracks their order in the file. */
    std::vector<ScheduledMidiEvent> events;

    /** The file's tempo changes, and its first time signature (4/4 without one). */
    TempoMap tempoMap;

    /** The sample just after the last event, so that a rendering of this length plays every
        event; 0 without events. */
    int64_t endSample() const noexcept;
};

/** Schedules `file` (timestamps in ticks, as read) at `sampleRate`: each message at the sample
    nearest its time. */
MidiSchedule scheduleMidiFile (const juce::MidiFile& file, double sampleRate);

/** Reads and schedules the standard MIDI file at `path`. Throws std::runtime_error when it
    cannot be read. */
MidiSchedule readMidiFile (const std::string& path, double sampleRate);

} // namespace aaxhost
