// Whatever the render command is given, aaxhost says what is wrong with the right exit status,
// checks its arguments before the plug-in loads, and leaves the output as it was unless the
// rendering completed.
#include "HostCommands.h"
#include "InputFiles.h"

#include <WavInput.h>

#include <gtest/gtest.h>

#include <map>

using namespace quorvel_test;

namespace
{
// Runs aaxhost's render command once per row of a table and compares what the run says and leaves
// behind with that row. cases() builds the rows, CaseFolder lays one out on disk and turns its
// options into real paths, and the first test takes a snapshot of the folder on either side of the
// run. This text stands in out.wav beforehand; as it is not WAV data, a completed rendering can be
// told from a file left alone. A second test, without the table, covers a MIDI file over the size
// limit.
const std::string earlierRendering = "an earlier rendering";

// One row of the table. Rows are filled by position in cases(), so moving a field means changing
// the rows too.
struct Case
{
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;   ///< made in the case's folder: name, bytes
    std::vector<std::string> options;                         ///< after "render BUNDLE"; "@x" is file x of the folder
    // 2 for options refused as a usage error, 1 for a command that cannot be carried out, 0 for a
    // completed rendering, with or without a warning.
    int exitCode;
    std::string message;                                      ///< a part of what goes to stderr
    // True also for one failing row: the number of the plug-in's inputs is known only once it is
    // loaded, so a file of 3 channels for 2 inputs is refused late, with exit status 1.
    bool loadsPlugin;                                         ///< whether it gets as far as loading the plug-in
};

/** A case's folder: the bundle with the instrument beside it, an earlier out.wav and the case's files. */
struct CaseFolder
{
    // Works on a copy of the bundle because some rows name the bundle, or the binary inside it, as
    // the output.
    explicit CaseFolder (const Case& c)
        : scratch ("bad-input"),
          bundle (copyTestBundle (scratch.path() / "Quorvel.aaxplugin")),
          instrument (instrumentVariant ("default"), scratch.path() / "Quorvel.so")
    {
        writeBytes (scratch.path() / "out.wav", earlierRendering);

        for (const auto& [name, bytes] : c.files)
            writeBytes (scratch.path() / name, bytes);
    }

    std::vector<std::string> arguments (const Case& c) const
    {
        std::vector<std::string> result { "render", bundle.string() };

        // rfind from position 0 can match only at the start, so this tests for a leading '@'. With
        // "@./song.mid" the joined path keeps its "./" and spells the MIDI file differently from
        // "@song.mid", which the row on relative names relies on; an option such as "-1" passes
        // unchanged.
        for (const auto& option : c.options)
            result.push_back (option.rfind ('@', 0) == 0 ? (scratch.path() / option.substr (1)).string() : option);

        return result;
    }

    /** The files directly in the folder, by name. */
    std::map<std::string, std::string> contents() const
    {
        std::map<std::string, std::string> result;

        // Not recursive, and folders are skipped: the files inside the bundle are not compared,
        // while a temporary file left beside out.wav would show up as an extra key.
        for (const auto& entry : std::filesystem::directory_iterator (scratch.path()))
            if (entry.is_regular_file())
                result[entry.path().filename().string()] = readBytes (entry.path());

        return result;
    }

    // Declared first because the initialisers of bundle and instrument use its path, and members
    // are built in this order. It is also destroyed last, after instrument.
    ScratchFolder scratch;
    std::filesystem::path bundle;
    PlacedFile instrument;
};

const WavFormat stereoFloat;
// A stereoFloat frame takes 8 bytes, so this is 800 bytes of silence. The row that claims
// 0xfffffff0 bytes of samples counts on it: 4294967280 / 8 gives the 536870910 in its message,
// against the 100 held.
const std::string hundredFrames (100 * 8, '\0');
// The note ends at tick 480, so the song has a length of its own. With a tail of 86400 seconds,
// exactly 24 hours, that length is what takes the rendering past the limit.
const auto oneNote = midiFile ({ note (60, 480) + endOfTrack() });

// An event with a delta of 0 lands on the tick of the event before it: tick 0 at the start of a
// track, tick 480 after note (60, 480). The messages in the table name those ticks. The bytes go
// in as given, so a length byte may claim more than follows, and a sysex can be written this way
// too.
std::string meta (std::initializer_list<int> bytes)
{
    return trackEvent (0, bytes);
}

/** `count` notes struck at once, in running status. */
std::string chordOf (int count)
{
    // Only this event carries the status byte 0x90; the ones after it give key and velocity alone
    // and take the status over. Deltas of 0 keep them together at tick 0.
    auto track = trackEvent (0, { 0x90, 60, 100 });

    // Starts at 1 because the first note is already written; a count below 1 would still give one
    // note.
    for (int i = 1; i < count; ++i)
        track += trackEvent (0, { 60, 100 });

    return track + endOfTrack();
}

std::vector<Case> cases()
{
    const std::vector<std::string> render { "--midi", "@song.mid", "--out", "@out.wav" };
    // Appends to a copy of `render`, so one row's options do not reach another. It holds `render`
    // by reference and must not outlive this call.
    auto with = [&] (std::vector<std::string> options)
    {
        auto result = render;
        result.insert (result.end(), options.begin(), options.end());
        return result;
    };

    // The name has to match "@song.mid" in `render`. A row that uses `render` without song() has a
    // path to nothing, which is how "no MIDI file" works.
    const auto song = [] (const std::string& bytes) { return std::pair<std::string, std::string> { "song.mid", bytes }; };
    const auto input = [] (const std::string& bytes) { return std::pair<std::string, std::string> { "in.wav", bytes }; };

    // Several messages carry figures that follow from their row's bytes. A delta of 0x0fffffff
    // ticks at 1 tick per quarter note, half a second each at the default tempo, is 134217727.5
    // seconds or 37282.7 hours. Of 10000 notes struck at once, 4096 go out in the first one-sample
    // block and 4096 in the next, leaving 1808; the tail of 0.0000209 seconds, 1.0032 samples at
    // 48000 Hz, ends the rendering there. A division with its top bit set is SMPTE: 0xe9 is -23 in
    // two's complement, hence 23 frames per second, and the low byte counts ticks per frame.
    return {
        // Options out of range: a usage error, before anything is read.
        { "block 0", { song (oneNote) }, with ({ "--block", "0" }), 2, "--block needs a whole number from 1 to 65536, not '0'", false },
        { "block 65537", { song (oneNote) }, with ({ "--block", "65537" }), 2, "--block needs a whole number from 1 to 65536", false },
        { "rate 999", { song (oneNote) }, with ({ "--rate", "999" }), 2, "--rate needs a whole number from 1000 to 768000, not '999'", false },
        { "rate 768001", { song (oneNote) }, with ({ "--rate", "768001" }), 2, "--rate needs a whole number from 1000 to 768000", false },
        { "fractional rate", { song (oneNote) }, with ({ "--rate", "44100.5" }), 2, "--rate needs a whole number", false },
        { "negative tail", { song (oneNote) }, with ({ "--tail", "-1" }), 2, "--tail needs a number from 0 to 86400, not '-1'", false },
        { "endless tail", { song (oneNote) }, with ({ "--tail", "1e300" }), 2, "--tail needs a number from 0 to 86400", false },
        { "tail not a number", { song (oneNote) }, with ({ "--tail", "nan" }), 2, "--tail needs a number from 0 to 86400", false },
        { "an empty input name", { song (oneNote) }, with ({ "--input", "" }), 2, "--input needs a value", false },

        // MIDI files that cannot be read or played: an error before the plug-in loads.
        { "no MIDI file", {}, render, 1, "cannot read MIDI file", false },
        { "MIDI file a folder", {}, { "--midi", "@Quorvel.aaxplugin", "--out", "@out.wav" }, 1, "it is a folder", false },
        { "not MIDI", { song ("MThd, or so it says") }, render, 1, "is not a standard MIDI file, or it is damaged", false },
        { "fewer tracks than the header says", { song (midiFile ({ note (60, 480) + endOfTrack() }).replace (11, 1, "\x02")) }, render,
          1, "is not a standard MIDI file", false },
        { "track longer than the file", { song (midiFile ({ note (60, 480) + endOfTrack() }).substr (0, 26)) }, render,
          1, "is not a standard MIDI file", false },
        { "division 0", { song (midiFile ({ note (60, 480) + endOfTrack() }, 0)) }, render, 1, "its division is 0 ticks per quarter note", false },
        { "SMPTE of 0 ticks per frame", { song (midiFile ({ note (60, 480) + endOfTrack() }, 0xe700)) }, render,
          1, "its SMPTE division has 0 ticks per frame", false },
        { "SMPTE of 23 frames", { song (midiFile ({ note (60, 480) + endOfTrack() }, 0xe928)) }, render,
          1, "its SMPTE division has 23 frames per second", false },
        { "numerator 0", { song (midiFile ({ meta ({ 0xff, 0x58, 4, 0, 2, 24, 8 }) + note (60, 480) + endOfTrack() })) }, render,
          1, "the time signature 0/2^2 at tick 0 of track 1 cannot be played", false },
        { "denominator 2^40", { song (midiFile ({ meta ({ 0xff, 0x58, 4, 4, 40, 24, 8 }) + note (60, 480) + endOfTrack() })) }, render,
          1, "the time signature 4/2^40 at tick 0 of track 1 cannot be played", false },
        { "denominator 2^8 in a later track", { song (midiFile ({ note (60, 480) + endOfTrack(),
                                                                  trackEvent (960, { 0xff, 0x58, 4, 3, 8, 24, 8 }) + endOfTrack() })) },
          render, 1, "the time signature 3/2^8 at tick 960 of track 2 cannot be played", false },
        { "time signature past the track's end", { song (midiFile ({ note (60, 480) + meta ({ 0xff, 0x58, 0x7f, 4 }) })) }, render,
          1, "the time signature at tick 480 of track 1 is cut short: it holds 1 of the 2 bytes it needs", false },
        { "tempo 0", { song (midiFile ({ meta ({ 0xff, 0x51, 3, 0, 0, 0 }) + note (60, 480) + endOfTrack() })) }, render,
          1, "the tempo at tick 0 of track 1 is 0 microseconds per quarter note", false },
        { "tempo past the track's end", { song (midiFile ({ note (60, 480) + meta ({ 0xff, 0x51, 3, 7, 0xa1 }) })) }, render,
          1, "the tempo at tick 480 of track 1 is cut short: it holds 2 of the 3 bytes it needs", false },
        { "a delta of years", { song (midiFile ({ trackEvent (0x0fffffff, { 0x90, 60, 100 }) + endOfTrack() }, 1)) }, render,
          1, "its last event comes 37282.7 hours in, later than the 24 hours a rendering lasts at most", false },
        { "a tail past 24 hours", { song (oneNote) }, with ({ "--tail", "86400" }), 1, "the rendering would last 24.0001 hours", false },
        { "nothing to render", { song (midiFile ({ endOfTrack() })) }, with ({ "--tail", "0" }), 1, "nothing to render", false },

        // Broken MIDI files that still play, with a warning.
        { "text past the track's end", { song (midiFile ({ note (60, 480) + meta ({ 0xff, 0x01, 0xff, 0xff, 0xff, 0x7f, 'a' }) })) }, render,
          0, "track 1 has no end-of-track event, so it may be cut short: it plays up to tick 480", true },
        { "sysex past the track's end", { song (midiFile ({ note (60, 480) + meta ({ 0xf0, 0xff, 0xff, 0xff, 0x7f, 1, 2 }) })) }, render,
          0, "track 1 has no end-of-track event, so it may be cut short: it plays up to tick 480", true },
        { "a delta beyond 28 bits", { song (midiFile ({ note (60, 480) + trackEvent (uint64_t (1) << 35, { 0x90, 62, 100 }) + endOfTrack() })) },
          render, 0, "track 1 has no end-of-track event, so it may be cut short: it plays up to tick 480", true },
        { "SMPTE division", { song (midiFile ({ note (60, 40) + endOfTrack() }, 0xe728)) }, render, 0, "", true },
        { "more events at once than a block delivers", { song (midiFile ({ chordOf (10000) })) }, with ({ "--block", "1", "--tail", "0.0000209" }),
          0, "more than 4096 MIDI events fall in one block, the most a block delivers: 4096 were played late, in the blocks after, and 1808 not at all",
          true },

        // Input files that cannot be read.
        { "no input file", { song (oneNote) }, with ({ "--input", "@in.wav" }), 1, "cannot read WAV file", false },
        { "input not a WAV file", { song (oneNote), input ("RIFF....AVI ") }, with ({ "--input", "@in.wav" }), 1, "it is not a WAV file", false },
        { "chunk past the end", { song (oneNote), input (wavFile (stereoFloat, hundredFrames, 800, riffChunk ("LIST", 0xfffffff0, "adtl"))) },
          with ({ "--input", "@in.wav" }), 1, "its 'LIST' chunk claims 4294967280 bytes, past the end of the file (856 bytes)", false },
        { "64-bit samples", { song (oneNote), input (wavFile ({ 3, 2, 48000, 64 }, hundredFrames)) }, with ({ "--input", "@in.wav" }),
          1, "its samples are neither integers of up to 32 bits nor 32-bit floats", false },
        { "12-bit samples", { song (oneNote), input (wavFile ({ 1, 2, 48000, 12 }, std::string (300, '\0'))) }, with ({ "--input", "@in.wav" }),
          1, "it has 12-bit samples, not 8, 16, 24 or 32-bit ones", false },
        { "3000 channels", { song (oneNote), input (wavFile ({ 1, 3000, 48000, 16 }, std::string (6000, '\0'))) },
          with ({ "--input", "@in.wav" }), 1, "it has 3000 channels, more than 64", false },
        { "another sample rate", { song (oneNote), input (wavFile ({ 3, 2, 44100, 32 }, hundredFrames)) }, with ({ "--input", "@in.wav" }),
          1, "has a sample rate of 44100 Hz, the rendering 48000 Hz", false },
        { "more channels than the plug-in's inputs", { song (oneNote), input (wavFile ({ 3, 3, 48000, 32 }, std::string (1200, '\0'))) },
          with ({ "--input", "@in.wav" }), 1, "has 3 channels, more than the plug-in's 2 inputs", true },
        { "samples claimed past the end", { song (oneNote), input (wavFile (stereoFloat, hundredFrames, 0xfffffff0)) },
          with ({ "--input", "@in.wav" }), 0, "claims 536870910 samples but holds 100; only those are read", true },

        // Outputs that are inputs or cannot be written: refused before anything runs.
        { "output the MIDI file", { song (oneNote) }, { "--midi", "@song.mid", "--out", "@song.mid" }, 1, "it is the MIDI file", false },
        { "output a relative name of the MIDI file", { song (oneNote) }, { "--midi", "@song.mid", "--out", "@./song.mid" },
          1, "it is the MIDI file", false },
        { "output the input file", { song (oneNote), input (wavFile (stereoFloat, hundredFrames)) },
          { "--midi", "@song.mid", "--input", "@in.wav", "--out", "@in.wav" }, 1, "it is the input file", false },
        { "output the plug-in's binary", { song (oneNote) }, { "--midi", "@song.mid", "--out", "@Quorvel.aaxplugin/Contents/x86_64-linux/Quorvel.so" },
          1, "it is the plug-in's binary", false },
        { "output the hosted plug-in", { song (oneNote) }, { "--midi", "@song.mid", "--out", "@Quorvel.so" }, 1, "it is the plug-in's hosted plug-in", false },
        { "output in no folder", { song (oneNote) }, { "--midi", "@song.mid", "--out", "@missing/out.wav" }, 1, "there is no folder", false },
        { "output in a file", { song (oneNote) }, { "--midi", "@song.mid", "--out", "@song.mid/out.wav" }, 1, "there is no folder", false },
        { "output a folder", { song (oneNote) }, { "--midi", "@song.mid", "--out", "@Quorvel.aaxplugin" }, 1, "it is a folder", false },
    };
}
} // namespace

// Builds a fresh folder for each row, so files of one row cannot reach the next. The checks are
// EXPECTs, which let the loop go on after a failed row, and the trace puts the row's name on its
// failures.
TEST (BadInput, isReportedWithItsExitStatusBeforeThePluginLoadsAndLeavesTheOutputAsItWas)
{
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.name);
        const CaseFolder folder (c);
        // Taken once CaseFolder has written out.wav and the row's files, and before the run, so
        // that a later difference comes from the run.
        const auto before = folder.contents();
        const InstrumentLog log;

        const auto result = runAaxhost (folder.arguments (c));

        EXPECT_EQ (result.exitCode, c.exitCode) << result.err;
        EXPECT_NE (result.err.find (c.message), std::string::npos) << result.err;
        EXPECT_EQ (! log.loads().empty(), c.loadsPlugin);

        // A failed rendering leaves every file as it was and no other; a complete one replaces out.wav.
        auto after = folder.contents();

        if (c.exitCode == 0)
        {
            // Opening the file as WAV and finding samples in it shows that a rendering took the
            // place of the earlier text.
            EXPECT_GT (aaxhost::WavInput ((folder.scratch.path() / "out.wav").string()).length(), 0);
            // out.wav was meant to change, so its old bytes are put back into the snapshot; the
            // comparison below then still covers the other files.
            after["out.wav"] = earlierRendering;
        }

        // Comparing whole maps finds changed bytes, a missing file and an extra one alike. For the
        // rows whose output is also an input, this shows that song.mid or in.wav survived.
        EXPECT_EQ (after, before);
    }
}

TEST (BadInput, aMidiFileLargerThanTheHostReadsIsRefusedUnread)
{
    const ScratchFolder scratch ("bad-input-large");
    const auto song = scratch.path() / "song.mid";
    // A playable song at the start leaves the size as the ground for refusal.
    writeBytes (song, oneNote);
    // 4 * 1024 * 1024 is 4194304, the limit in the message, so this is one byte over it. The added
    // part reads as zeros.
    std::filesystem::resize_file (song, 4 * 1024 * 1024 + 1);   // sparse: nothing to read but the first note

    const auto result = runAaxhost ({ "render", QUORVEL_TEST_BUNDLE, "--midi", song.string(), "--out", (scratch.path() / "out.wav").string() });

    EXPECT_EQ (result.exitCode, 1);
    EXPECT_NE (result.err.find ("it holds 4194305 bytes, more than the 4194304 a MIDI file may hold here"), std::string::npos) << result.err;
    // No earlier out.wav was written here, so the check is that none appears, not even an empty
    // one.
    EXPECT_FALSE (std::filesystem::exists (scratch.path() / "out.wav"));
}
