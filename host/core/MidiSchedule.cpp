/*
 * Turns a parsed MIDI file into channel messages at sample positions without building a list of
 * them. The schedule's constructor scans the tracks for the last channel message, gathers warnings
 * and fixes the end sample. A cursor then merges the tracks through a heap holding one head for
 * each track with messages left: taking an event pops the earliest head, pushes that track's next
 * one and converts the new top to a sample.
 */
#include "MidiSchedule.h"

#include "FilePath.h"
#include "RenderLimits.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace aaxhost
{

namespace
{
bool isChannelMessage (const juce::MidiMessage& message) noexcept
{
    // An empty message gets status 0 and fails the range test. The size limit matters to the
    // cursor, which copies an accepted message into an array of three bytes. A note-on (0x90)
    // passes; system exclusive (0xf0) and meta events (0xff) do not.
    const auto size = message.getRawDataSize();
    const auto status = size > 0 ? message.getRawData()[0] : 0;
    return size <= 3 && status >= 0x80 && status < 0xf0;
}

/** The index of the first channel message of `track` from `index` on; the track's size without one. */
int channelMessageFrom (const juce::MidiMessageSequence& track, int index) noexcept
{
    while (index < track.getNumEvents() && ! isChannelMessage (track.getEventPointer (index)->message))
        ++index;

    return index;
}

/** The tick of the track's last channel message; -1 without any. */
double lastChannelTick (const juce::MidiMessageSequence& track) noexcept
{
    // Searching from the back relies on the track being in ascending time. Meta events after the
    // last channel message are passed over, so a late end-of-track event does not lengthen the
    // rendering.
    for (int index = track.getNumEvents(); --index >= 0;)
        if (const auto& message = track.getEventPointer (index)->message; isChannelMessage (message))
            return message.getTimeStamp();

    return -1.0;
}

bool hasEndOfTrack (const juce::MidiMessageSequence& track) noexcept
{
    return std::any_of (track.begin(), track.end(), [] (const juce::MidiMessageSequence::MidiEventHolder* holder)
    {
        return holder->message.isEndOfTrackMetaEvent();
    });
}

std::string hoursText (double seconds)
{
    std::ostringstream text;
    text << seconds / 3600.0;
    return text.str();
}
} // namespace

// `timing` reads the member `file`, not the parameter, which has been moved from by then; this
// needs `file` to be declared before `timing`.
MidiSchedule::MidiSchedule (juce::MidiFile fileInTicks, double rate)
    : file (std::move (fileInTicks)), timing (file), sampleRate (rate)
{
    auto lastTick = -1.0;

    for (int index = 0; index < file.getNumTracks(); ++index)
    {
        const auto& track = *file.getTrack (index);
        lastTick = std::max (lastTick, lastChannelTick (track));

        // The framework stops reading a track at a delta time or a message it cannot read, and
        // a meta or system exclusive event that claims more bytes than the track holds takes
        // the rest of it: what remains plays, but the track lacks its end.
        if (! hasEndOfTrack (track))
            notes.push_back ("track " + std::to_string (index + 1) + " has no end-of-track event, so it may be cut short: it plays up to tick "
                             + std::to_string ((long long) track.getEndTime()));
    }

    // Still -1 when no track has a channel message; `end` then stays 0.
    if (lastTick < 0.0)
        return;

    // Checked in seconds, before the time is converted to a sample count.
    if (const auto seconds = timing.secondsAt (lastTick); seconds > limits::maxRenderSeconds)
        throw std::runtime_error ("its last event comes " + hoursText (seconds) + " hours in, later than the "
                                  + std::to_string (limits::maxRenderHours) + " hours a rendering lasts at most");

    // One past the last event: a single event at tick 0 gives an end of 1.
    end = sampleAt (lastTick) + 1;
}

int64_t MidiSchedule::sampleAt (double tick) const noexcept
{
    // Rounds the absolute time, so rounding errors do not add up from event to event. With 480
    // ticks per quarter note at 120 bpm and 48000 Hz, tick 480 is 0.5 seconds, sample 24000.
    return std::llround (timing.secondsAt (tick) * sampleRate);
}

bool MidiSchedule::Cursor::comesLater (const Head& a, const Head& b) noexcept
{
    // The standard heap functions keep the greatest element in front, so ordering by "later" puts
    // the earliest there. On equal ticks the lower track number comes first.
    return a.tick > b.tick || (a.tick == b.tick && a.track > b.track);
}

MidiSchedule::Cursor::Cursor (const MidiSchedule& scheduleToPlay)
    : schedule (scheduleToPlay)
{
    const auto& file = schedule.file;
    heads.reserve (size_t (file.getNumTracks()));

    for (int track = 0; track < file.getNumTracks(); ++track)
        pushFrom (track, 0);

    loadCurrent();
}

void MidiSchedule::Cursor::pushFrom (int track, int index) noexcept
{
    const auto& sequence = *schedule.file.getTrack (track);
    index = channelMessageFrom (sequence, index);

    if (index == sequence.getNumEvents())
        return;

    // Never more heads than tracks, as reserved: pushing allocates nothing.
    heads.push_back ({ sequence.getEventPointer (index)->message.getTimeStamp(), track, index });
    std::push_heap (heads.begin(), heads.end(), comesLater);
}

void MidiSchedule::Cursor::advance() noexcept
{
    if (heads.empty())
        return;

    // Moves the earliest head to the back, where it can be read and removed. Removing it before
    // the track's next head is pushed keeps the heap within its reserved size.
    std::pop_heap (heads.begin(), heads.end(), comesLater);

    const auto taken = heads.back();
    heads.pop_back();
    pushFrom (taken.track, taken.index + 1);
    loadCurrent();
}

void MidiSchedule::Cursor::loadCurrent() noexcept
{
    if (heads.empty())
        return;

    const auto& head = heads.front();
    const auto& message = schedule.file.getTrack (head.track)->getEventPointer (head.index)->message;
    current.sample = schedule.sampleAt (head.tick);
    current.length = uint32_t (message.getRawDataSize());
    // Clears what a longer message left behind, so a two-byte message has 0 in its third byte.
    current.data = {};
    std::copy_n (message.getRawData(), current.length, current.data.begin());
}

MidiSchedule readMidiFile (const std::string& path, double sampleRate)
{
    const auto stream = openToRead (path, "MIDI file");

    // Refused by size before any parsing starts.
    if (const auto size = stream->getTotalLength(); size > limits::maxMidiFileBytes)
        throw std::runtime_error ("cannot read MIDI file " + path + ": it holds " + std::to_string (size) + " bytes, more than the "
                                  + std::to_string (limits::maxMidiFileBytes) + " a MIDI file may hold here");

    juce::MidiFile file;

    // With false, JUCE adds no note-offs of its own for notes that lack one.
    if (! file.readFrom (*stream, false))
        throw std::runtime_error (path + " is not a standard MIDI file, or it is damaged");

    // The constructor does not know the path, so its errors get it here.
    try
    {
        return MidiSchedule (std::move (file), sampleRate);
    }
    catch (const std::runtime_error& error)
    {
        throw std::runtime_error (path + ": " + error.what());
    }
}

} // namespace aaxhost
