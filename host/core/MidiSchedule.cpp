#include "MidiSchedule.h"

#include "FilePath.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace aaxhost
{

namespace
{
bool isChannelMessage (const juce::MidiMessage& message) noexcept
{
    const auto size = message.getRawDataSize();
    const auto status = size > 0 ? message.getRawData()[0] : 0;
    return size <= 3 && status >= 0x80 && status < 0xf0;
}

TempoMap tempoMapOf (const juce::MidiFile& fileInSeconds)
{
    juce::MidiMessageSequence tempoEvents, meterEvents;
    fileInSeconds.findAllTempoEvents (tempoEvents);
    fileInSeconds.findAllTimeSigEvents (meterEvents);

    std::vector<TempoMap::TempoChange> changes;

    for (const auto* event : tempoEvents)
        if (const auto secondsPerQuarterNote = event->message.getTempoSecondsPerQuarterNote(); secondsPerQuarterNote > 0.0)
            changes.push_back ({ event->message.getTimeStamp(), 60.0 / secondsPerQuarterNote });

    int numerator = 4, denominator = 4;

    if (meterEvents.getNumEvents() > 0)
        meterEvents.getEventPointer (0)->message.getTimeSignatureInfo (numerator, denominator);

    return { changes, numerator, denominator };
}

struct TimedEvent
{
    double seconds;
    ScheduledMidiEvent event;
};
} // namespace

int64_t MidiSchedule::endSample() const noexcept
{
    return events.empty() ? 0 : events.back().sample + 1;
}

MidiSchedule scheduleMidiFile (const juce::MidiFile& file, double sampleRate)
{
    auto inSeconds = file;
    inSeconds.convertTimestampTicksToSeconds();

    std::vector<TimedEvent> timed;

    for (int track = 0; track < inSeconds.getNumTracks(); ++track)
    {
        for (const auto* holder : *inSeconds.getTrack (track))
        {
            const auto& message = holder->message;

            if (! isChannelMessage (message))
                continue;

            TimedEvent entry { message.getTimeStamp(), {} };
            entry.event.sample = std::llround (entry.seconds * sampleRate);
            entry.event.length = uint32_t (message.getRawDataSize());
            std::copy_n (message.getRawData(), entry.event.length, entry.event.data.begin());
            timed.push_back (entry);
        }
    }

    std::stable_sort (timed.begin(), timed.end(), [] (const TimedEvent& a, const TimedEvent& b) { return a.seconds < b.seconds; });

    MidiSchedule schedule;
    schedule.tempoMap = tempoMapOf (inSeconds);

    for (const auto& entry : timed)
        schedule.events.push_back (entry.event);

    return schedule;
}

MidiSchedule readMidiFile (const std::string& path, double sampleRate)
{
    juce::FileInputStream stream (fileAt (path));
    juce::MidiFile file;

    if (! stream.openedOk() || ! file.readFrom (stream, false))
        throw std::runtime_error ("cannot read MIDI file " + path);

    return scheduleMidiFile (file, sampleRate);
}

} // namespace aaxhost
