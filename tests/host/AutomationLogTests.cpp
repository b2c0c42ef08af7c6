// What reached the host during a render, as `render --automation-log` writes it, with the
// automating instrument reporting from inside its processing and from its own thread.
#include "HostedBundle.h"

#include <cstdio>
#include <fstream>

using namespace quorvel_test;

namespace
{
// At 120 bpm and 960 ticks a quarter note, a tick lasts 25 samples at 48 kHz.
constexpr int ticksPerQuarterNote = 960;

/** A MIDI file of one note from tick 0 to 1 second, and control changes on channel 16 (the
    instrument's commands) at ticks. */
std::string writeCommands (const std::filesystem::path& path, const std::vector<std::tuple<int, int, int>>& commands)
{
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    track.addEvent (juce::MidiMessage::noteOff (1, 60), 1920);

    for (const auto& [tick, controller, value] : commands)
        track.addEvent (juce::MidiMessage::controllerEvent (16, controller, value), tick);

    track.sort();

    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarterNote);
    file.addTrack (track);

    juce::FileOutputStream out (juce::File (path.string()));
    EXPECT_TRUE (out.openedOk());
    out.setPosition (0);
    out.truncate();
    file.writeTo (out);
    return path.string();
}

std::vector<juce::var> readLog (const std::filesystem::path& path)
{
    std::vector<juce::var> lines;
    std::ifstream in (path);

    for (std::string line; std::getline (in, line);)
        lines.push_back (juce::JSON::parse (juce::String::fromUTF8 (line.c_str())));

    return lines;
}

/** "value 0001 Gain 1 @0 audio" (values with nine significant digits), "touch 0002 Tone @0 audio", "change 2", "latency 0". */
std::string describe (const juce::var& line)
{
    const auto event = line["event"].toString();

    if (event == "change")
        return "change " + line["changes"].toString().toStdString();

    if (event == "latency")
        return "latency " + line["samples"].toString().toStdString();

    auto text = event + " " + line["parameter"].toString();

    if (event == "value")
    {
        char value[32];
        std::snprintf (value, sizeof (value), " %.9g", (double) line["value"]);
        text << value;
    }

    return (text + " @" + line["sample"].toString() + " " + line["thread"].toString()).toStdString();
}

std::vector<std::string> eventsOf (const std::vector<juce::var>& lines, const std::vector<std::string>& kinds)
{
    std::vector<std::string> events;

    for (const auto& line : lines)
        if (std::find (kinds.begin(), kinds.end(), line["event"].toString().toStdString()) != kinds.end())
            events.push_back (describe (line));

    return events;
}

// At the start the instrument reports 1 for the gain, which it does not take itself; at tick 48
// (sample 1200, in the block from 1024) 1.25 for the tone, a display update and a delay of 16
// samples; its own thread moves the tone to 0.5.
const std::vector<std::tuple<int, int, int>> commands {
    { 0, 20, 0 }, { 0, 40, 96 }, { 0, 21, 0 },
    { 48, 41, 112 }, { 48, 50, 0 }, { 48, 51, 16 }, { 48, 52, 64 },
};
} // namespace

TEST (AutomationLog, showsTheInstrumentsMovesAsTheyReachedTheHost)
{
    const HostedBundle hosted ("automation-log", "automating");
    const auto midi = writeCommands (hosted.scratch.path() / "commands.mid", commands);
    const auto log = hosted.scratch.path() / "automation.jsonl";
    hosted.render ({ "--automation-log", log.string() }, midi);

    const auto lines = readLog (log);

    // From inside its processing, on the audio thread: the commands, then the note's move of the
    // tone to its velocity 100 / 127.
    const auto moves = eventsOf (lines, { "touch", "value", "release" });
    const std::vector<std::string> fromProcessing {
        "touch 0001 Gain @0 audio", "value 0001 Gain 1 @0 audio", "release 0001 Gain @0 audio",
        "touch 0002 Tone @0 audio", "value 0002 Tone 0.787401557 @0 audio", "release 0002 Tone @0 audio",
        "value 0002 Tone 1.25 @1024 audio",
    };
    ASSERT_GE (moves.size(), fromProcessing.size());
    EXPECT_EQ (std::vector<std::string> (moves.begin(), moves.begin() + 7), fromProcessing);

    // The instrument's own thread reports while the host renders or soon after; whenever its
    // report reaches the host, it does so on that thread.
    for (size_t i = fromProcessing.size(); i < moves.size(); ++i)
    {
        EXPECT_NE (moves[i].find ("0002 Tone"), std::string::npos) << moves[i];
        EXPECT_EQ (moves[i].substr (moves[i].size() - 6), " other") << moves[i];
    }

    // The host is told a latency of 0 when the instance is prepared (twice, by its
    // initialisation), then once for the delay change; the delay change and the display update
    // raise the change count once each.
    EXPECT_EQ (eventsOf (lines, { "latency" }), (std::vector<std::string> { "latency 0", "latency 0", "latency 0" }));
    EXPECT_EQ (eventsOf (lines, { "change" }), (std::vector<std::string> { "change 1", "change 2" }));
}

TEST (AutomationLog, inProToolsAReportedValueReachesTheHostButNotTheInstrument)
{
    const HostedBundle hosted ("automation-log-normal", "automating");
    const HostedBundle proTools ("automation-log-protools", "automating", "Pro Tools");
    const auto midi = writeCommands (hosted.scratch.path() / "commands.mid", commands);

    const auto log = proTools.scratch.path() / "automation.jsonl";
    const auto waiting = proTools.render ({ "--automation-log", log.string() }, midi);
    const auto written = hosted.render ({}, midi);

    const auto events = eventsOf (readLog (log), { "value" });
    ASSERT_FALSE (events.empty());
    EXPECT_EQ (events.front(), "value 0001 Gain 1 @0 audio");

    // Written back, the gain of 1 doubles the instrument; while waiting for the first state
    // the instrument keeps its gain of 0.5.
    ASSERT_EQ (waiting.getNumSamples(), written.getNumSamples());
    ASSERT_GT (waiting.getMagnitude (0, waiting.getNumSamples()), 0.01f);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < written.getNumSamples(); ++i)
            ASSERT_EQ (written.getSample (c, i), 2.0f * waiting.getSample (c, i)) << "channel " << c << " sample " << i;
}
