// Saving, showing and loading a plug-in instance's state with aaxhost.
#include "HostedBundle.h"
#include "StateBlocks.h"

#include <StateFile.h>
#include <WavFiles.h>

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace quorvel_test;

namespace
{
// Tells the bridge's own state block from the controls chunk ('elck') that is saved beside it.
constexpr AAX_CTypeID stateBlockID = AAX_FourCC ('q', 'C', 'C', 'q');

/** Saves the state of an instance of `hosted` that played the demo to `name` in its scratch folder. */
aaxhost::StoredState saveState (const HostedBundle& hosted, const std::string& name)
{
    const auto result = runAaxhost ({ "state", "save", hosted.bundle.string(), hosted.file (name), "--midi", demoMidiFile() });
    EXPECT_EQ (result.exitCode, 0) << result.err;
    // The state is read back from the file and not from the program's output. A file that was not
    // written makes this throw, which also fails the test.
    return aaxhost::readStateFile (hosted.file (name));
}

const aaxhost::StoredChunk& stateBlockOf (const aaxhost::StoredState& state)
{
    // The result refers into `state`. When that is a temporary, as in the comparisons below, it
    // lasts until the end of the full expression and must be copied to be kept longer.
    for (const auto& chunk : state)
        if (chunk.id == stateBlockID)
            return chunk;

    throw std::runtime_error ("no state block");
}

/** `state` with the first word of the state block's first program, the instrument's gain, at
    full: the instrument then plays twice as loud. */
aaxhost::StoredState withFullGain (aaxhost::StoredState state)
{
    // `state` is a copy, so the caller's stays as saved. The controls chunk is left alone and
    // still holds 0.5 for the gain; the tests of loading order and of what the host hears rest on
    // that disagreement between the two chunks.
    for (auto& chunk : state)
        if (chunk.id == stateBlockID)
            putWord (chunk.data, 80, valueWord (1.0f));

    return state;
}

} // namespace

TEST (StateCommand, saveWritesThePluginsChunksAndShowPrintsThem)
{
    const HostedBundle layout ("state-save", "default");
    const auto state = saveState (layout, "saved.state");

    ASSERT_EQ (state.size(), 2u);
    EXPECT_EQ (state[0].id, AAX_FourCC ('e', 'l', 'c', 'k'));
    EXPECT_EQ (state[0].data.size(), 80u) << "a version, a count and four values";
    EXPECT_EQ (state[1].id, stateBlockID);
    EXPECT_EQ (state[1].data.size(), 160u);

    const auto shown = runAaxhost ({ "state", "show", layout.file ("saved.state") });
    ASSERT_EQ (shown.exitCode, 0) << shown.err;
    // The whole text is compared, so a change to the format shows here. 0x3f000000 is 0.5f as an
    // IEEE 754 word, the value at which the four parameters stand.
    EXPECT_EQ (shown.out, layout.file ("saved.state") + ": state file version 1, 2 chunks\n"
                          "chunk 0: 'elck', 80 bytes\n"
                          "chunk 1: 'qCCq', 160 bytes\n"
                          "    tag \"qmkz\", current program 0, 4 parameters, 1 program\n"
                          "    program 0 \"Program 1\": 0x3f000000 0x3f000000 0x3f000000 0x3f000000\n");
}

TEST (StateCommand, showPrintsEveryProgramAndTheFirstWords)
{
    const HostedBundle layout ("state-show", "fourprograms");
    saveState (layout, "programs.state");

    const auto shown = runAaxhost ({ "state", "show", layout.file ("programs.state") });
    ASSERT_EQ (shown.exitCode, 0) << shown.err;
    // Four spaces of indent belong to the program lines; the trailing space keeps other words that
    // begin alike from being counted.
    EXPECT_EQ (countLinesStartingWith (shown.out, "    program "), 4);
    EXPECT_NE (shown.out.find ("4 parameters, 4 programs"), std::string::npos) << shown.out;

    const HostedBundle wide ("state-show-wide", "params1024");
    saveState (wide, "wide.state");
    const auto wideShown = runAaxhost ({ "state", "show", wide.file ("wide.state") });
    // Eight words are printed and the rest counted: 1024 - 8 = 1016.
    EXPECT_NE (wideShown.out.find (": 0x3f000000 0x3f000000 0x3f000000 0x3f000000 0x3f000000 0x3f000000 0x3f000000 0x3f000000 ... 1016 more\n"),
               std::string::npos) << wideShown.out;
}

TEST (StateCommand, aLoadedStateIsWhatTheInstrumentPlaysAndSavesAgain)
{
    const HostedBundle layout ("state-load", "default");
    const auto loud = withFullGain (saveState (layout, "saved.state"));
    aaxhost::writeStateFile (layout.file ("loud.state"), loud);

    const auto plain = layout.render ({});
    // Loads and saves in one run, so the saved block shows what the instrument held after the load
    // and the rendering shows what it played.
    const auto loaded = layout.render ({ "--load-state", layout.file ("loud.state"), "--save-state", layout.file ("after.state") });

    expectScaledFrom (loaded, plain, 0, 2.0f);
    // Only the state blocks are compared: the controls chunk in `loud` still has the old gain.
    EXPECT_EQ (stateBlockOf (aaxhost::readStateFile (layout.file ("after.state"))), stateBlockOf (loud));
}

TEST (StateCommand, theHostHearsEveryValueButTheBypassFromEachChunk)
{
    const HostedBundle layout ("state-heard", "default");
    // The gain is 0.5 in the controls chunk and 1 in the state block, which makes visible in the
    // log which chunk a value came from.
    aaxhost::writeStateFile (layout.file ("loud.state"), withFullGain (saveState (layout, "saved.state")));
    layout.render ({ "--load-state", layout.file ("loud.state"), "--automation-log", layout.file ("log.jsonl") });

    std::vector<std::string> heard;
    std::ifstream log (layout.file ("log.jsonl"));

    // The log has one JSON object per line. Events of other kinds are passed over, and the values
    // are kept in the order in which they were logged.
    for (std::string line; std::getline (log, line);)
        if (const auto event = juce::JSON::parse (juce::String (line)); event["event"] == "value")
            heard.push_back (event["parameter"].toString().toStdString() + " " + event["value"].toString().toStdString());

    // The controls chunk's values as the host sets them, then the state block's as the
    // processor holds them after it.
    EXPECT_EQ (heard, (std::vector<std::string> { "0001 Gain 0.5", "0002 Tone 0.5", "0003 Decay 0.5", "0004 Pan 0.5",
                                                  "0001 Gain 1.0", "0002 Tone 0.5", "0003 Decay 0.5", "0004 Pan 0.5" }));
}

TEST (StateCommand, theChunksAreRestoredInTheFilesOrder)
{
    // The controls chunk still holds the gain the instrument had; the state block, full gain.
    const HostedBundle layout ("state-order", "default");
    auto loud = withFullGain (saveState (layout, "saved.state"));
    // Stops the test before the swap below would reach past the end of a shorter state.
    ASSERT_EQ (loud.size(), 2u);
    std::swap (loud[0], loud[1]);
    aaxhost::writeStateFile (layout.file ("reversed.state"), loud);

    const auto plain = layout.render ({});
    const auto loaded = layout.render ({ "--load-state", layout.file ("reversed.state") });
    // Restored last, the controls chunk sets the gain back to 0.5, so the result equals the plain
    // rendering. In the usual order the same two chunks give the factor 2, as in
    // aLoadedStateIsWhatTheInstrumentPlaysAndSavesAgain.
    expectScaledFrom (loaded, plain, 0, 1.0f);
}

TEST (StateCommand, aDamagedFileIsAClearErrorAndNoCrash)
{
    const HostedBundle layout ("state-damaged", "default");
    const auto good = aaxhost::formatStateFile (saveState (layout, "saved.state"));

    // The first case leaves the state block claiming 160 bytes with 153 behind it. The second is
    // 16 bytes long, as much as a state file's header, so it is refused for its content and not
    // for its length.
    const struct { const char* name; std::vector<uint8_t> bytes; } cases[] {
        { "cut short", { good.begin(), good.end() - 7 } },
        { "no state file", { 'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0, 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto path = layout.file ("damaged.state");
        // The stream is a temporary: it closes at the end of this statement, so the bytes are in
        // the file before the programs below open it. Opening also discards what the previous case
        // wrote.
        std::ofstream (path, std::ios::binary).write (reinterpret_cast<const char*> (c.bytes.data()), std::streamsize (c.bytes.size()));

        const auto shown = runAaxhost ({ "state", "show", path });
        EXPECT_EQ (shown.exitCode, 1);
        // Searching backwards from position 0 can match there alone, so this asks that the message
        // begins with the program's name and the path.
        EXPECT_EQ (shown.err.rfind ("aaxhost: " + path + ": ", 0), 0u) << shown.err;

        const auto rendered = runAaxhost ({ "render", layout.bundle.string(), "--midi", demoMidiFile(), "--out", layout.file ("x.wav"), "--load-state", path });
        EXPECT_EQ (rendered.exitCode, 1);
        // When rendering, the message may stand anywhere in the error output. The exit code is 1,
        // where a malformed `--set` option gives 2.
        EXPECT_NE (rendered.err.find ("aaxhost: " + path + ": "), std::string::npos) << rendered.err;
    }
}

TEST (StateCommand, withoutTheInstrumentAnEmptyBlockIsSavedAndALoadedOneKept)
{
    const HostedBundle hosting ("state-hosting", "default");
    const auto loud = withFullGain (saveState (hosting, "saved.state"));

    // An empty variant name stands for a bundle with no instrument beside it.
    const HostedBundle missing ("state-missing", "");
    // The chunk itself must be present, since stateBlockOf throws without one; it is its data that
    // is empty.
    EXPECT_TRUE (stateBlockOf (saveState (missing, "empty.state")).data.empty());

    const auto shown = runAaxhost ({ "state", "show", missing.file ("empty.state") });
    EXPECT_NE (shown.out.find ("chunk 1: 'qCCq', 0 bytes\n    empty\n"), std::string::npos) << shown.out;

    // A project opened and saved where the instrument is missing keeps its state.
    aaxhost::writeStateFile (missing.file ("loud.state"), loud);
    missing.render ({ "--load-state", missing.file ("loud.state"), "--save-state", missing.file ("after.state") });
    EXPECT_EQ (stateBlockOf (aaxhost::readStateFile (missing.file ("after.state"))), stateBlockOf (loud));
}

TEST (StateCommand, inProToolsTheFirstLoadOnlyEndsTheWaitingAndHostWritesPassAfterIt)
{
    const HostedBundle layout ("state-protools", "default");
    const auto saved = saveState (layout, "saved.state");
    aaxhost::writeStateFile (layout.file ("loud.state"), withFullGain (saved));

    const HostedBundle proTools ("state-protools-host", "default", "Pro Tools");

    const auto plain = layout.render ({});
    // The files stay in the scratch folder of `layout`, whose full paths work for either bundle.
    const auto loaded = proTools.render ({ "--load-state", layout.file ("loud.state"), "--save-state", layout.file ("after.state") });

    expectScaledFrom (loaded, plain, 0, 1.0f);
    // The instrument kept its own gain of 0.5, so what is saved again is the block from before the
    // change and not the one that was loaded.
    EXPECT_EQ (stateBlockOf (aaxhost::readStateFile (layout.file ("after.state"))), stateBlockOf (saved));

    // Host writes are dropped until the first block arrives, and pass from then on: the gain's
    // 1 doubles the instrument.
    expectScaledFrom (proTools.render ({ "--set", "0001 Gain=1" }), plain, 0, 1.0f);
    // Loads the unchanged state, whose gain is 0.5, so that the doubling can come from `--set` and
    // not from the file. The call above still drops its write although an earlier rendering had
    // loaded a state: the waiting starts anew with each rendering.
    expectScaledFrom (proTools.render ({ "--load-state", layout.file ("saved.state"), "--set", "0001 Gain=1" }), plain, 0, 2.0f);
}
