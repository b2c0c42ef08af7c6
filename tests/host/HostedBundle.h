// A copy of the bundle with an instrument variant beside it, driven by the host program.
#pragma once

#include "HostCommands.h"

#include <WavFiles.h>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <memory>

namespace quorvel_test
{
inline std::string demoMidiFile() { return QUORVEL_TEST_SOURCE_DIR "/examples/demo.mid"; }

/** A copy of the bundle in a scratch folder with an instrument variant beside it (none for an
    empty variant), run by the host program or by a copy of it under another name. */
struct HostedBundle
{
    HostedBundle (const std::string& name, const std::string& variant, const std::string& hostName = {})
        : scratch (name),
          bundle (copyTestBundle (scratch.path() / "Quorvel.aaxplugin")),
          instrument (variant.empty() ? nullptr : std::make_unique<PlacedFile> (instrumentVariant (variant), scratch.path() / "Quorvel.so")),
          host (hostName.empty() ? std::filesystem::path (QUORVEL_TEST_AAXHOST) : scratch.path() / hostName)
    {
        if (! hostName.empty())
            std::filesystem::copy_file (QUORVEL_TEST_AAXHOST, host);
    }

    /** The path of `name` in the scratch folder. */
    std::string file (const std::string& name) const { return (scratch.path() / name).string(); }

    ProcessResult run (const std::string& command, std::vector<std::string> options) const
    {
        options.insert (options.begin(), { command, bundle.string() });
        return runProgram (host.string(), options);
    }

    juce::var parameters() const
    {
        const auto result = run ("params", { "--json" });
        EXPECT_EQ (result.exitCode, 0) << result.err;
        return juce::JSON::parse (juce::String::fromUTF8 (result.out.c_str()))["parameters"];
    }

    /** Renders `midi` (the demo unless given) in blocks of 512 samples with `options`; empty
        when the host failed. */
    juce::AudioBuffer<float> render (std::vector<std::string> options, const std::string& midi = demoMidiFile()) const
    {
        const auto out = scratch.path() / "out.wav";
        std::filesystem::remove (out);
        options.insert (options.end(), { "--midi", midi, "--out", out.string(), "--block", "512" });

        const auto result = run ("render", options);
        EXPECT_EQ (result.exitCode, 0) << result.err;
        return result.exitCode == 0 ? aaxhost::readWav (out.string()).samples : juce::AudioBuffer<float>();
    }

    ScratchFolder scratch;
    std::filesystem::path bundle;
    std::unique_ptr<PlacedFile> instrument;
    std::filesystem::path host;
};

/** Whether `actual` is `factor` times `expected` from sample `from` on, and equal before it. */
inline void expectScaledFrom (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected, int from, float factor)
{
    ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples());
    ASSERT_GT (expected.getMagnitude (from, expected.getNumSamples() - from), 0.01f) << "the instrument plays after sample " << from;

    for (int c = 0; c < expected.getNumChannels(); ++c)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (c, i), expected.getSample (c, i) * (i < from ? 1.0f : factor))
                << "channel " << c << " sample " << i;
}

} // namespace quorvel_test
