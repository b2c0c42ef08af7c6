// A rendering streams: its memory grows with the block size, never with its length.
#include "HostCommands.h"
#include "InputFiles.h"

#include <WavInput.h>

#include <gtest/gtest.h>

#include <iostream>

using namespace quorvel_test;

namespace
{
constexpr int sampleRate = 8000;
constexpr int seconds = 60 * 60;

/** An hour of chords at 120 bpm: four notes struck on every eighth note and released before
    the next, some 115 000 events. */
std::string anHourOfChords()
{
    std::string track;

    for (int chord = 0; chord < seconds * 4; ++chord)
    {
        const int keys[] { 60 + chord % 12, 64 + chord % 12, 67 + chord % 7, 71 };

        for (size_t i = 0; i < std::size (keys); ++i)
            track += trackEvent (i == 0 ? 40 : 0, { 0x90, keys[i], 100 });

        for (size_t i = 0; i < std::size (keys); ++i)
            track += trackEvent (i == 0 ? 200 : 0, { 0x80, keys[i], 0 });
    }

    return midiFile ({ track + endOfTrack() });
}
} // namespace

TEST (LongRender, anHourOfDenseMidiAndInputRendersInBoundedMemory)
{
    const ScratchFolder scratch ("long-render");
    const auto bundle = copyTestBundle (scratch.path() / "Quorvel.aaxplugin");
    const PlacedFile instrument (instrumentVariant ("default"), scratch.path() / "Quorvel.so");
    const auto song = scratch.path() / "hour.mid", in = scratch.path() / "hour.wav", out = scratch.path() / "out.wav";
    writeBytes (song, anHourOfChords());

    // An hour of silent stereo input, 230 MB that the file system holds without writing them.
    const auto inputBytes = uint32_t (seconds) * sampleRate * 8;
    writeBytes (in, wavFile ({ 3, 2, sampleRate, 32 }, {}, inputBytes));
    std::filesystem::resize_file (in, std::filesystem::file_size (in) + inputBytes);

    const auto result = runProgramMeasuringMemory (QUORVEL_TEST_AAXHOST, { "render", bundle.string(), "--midi", song.string(), "--input", in.string(),
                                                                          "--out", out.string(), "--rate", std::to_string (sampleRate),
                                                                          "--block", "65536" });
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_GE (aaxhost::WavInput (out.string()).length(), int64_t (seconds) * sampleRate);

    // Holding the input or the output whole would take 230 MB each.
    std::cout << "peak resident memory of an hour's rendering: " << result.peakKilobytes << " KB" << std::endl;
    EXPECT_GT (result.peakKilobytes, 0);
    EXPECT_LT (result.peakKilobytes, 64 * 1024);
}
