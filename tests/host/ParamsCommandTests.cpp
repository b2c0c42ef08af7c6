// The parameters through the host program: what `params` lists, and what `render --set` writes.
#include "HostedBundle.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

using namespace quorvel_test;

TEST (ParamsCommand, listsTheParametersInRegistrationOrderWithTheBypassLast)
{
    const HostedBundle hosted ("params-list", "sweeps");
    const auto parameters = hosted.parameters();
    ASSERT_EQ (parameters.size(), 12);

    struct Row { const char* identifier; int numSteps; const char* type; bool automatable; };
    const Row rows[] {
        { "0001 All empty", 2048, "continuous", true },
        { "0003 Switch", 2, "discrete", true },
        { "0001 ", 2, "continuous", false },
        { "0009 Fixed", 2048, "continuous", false },
        { "MasterBypassID", 2, "discrete", true },
    };
    // Runs parallel to `rows`: entry r is the place in the listing where row r is expected. A row
    // added above needs its index here at the same position, as the loop below is bounded by
    // `rows` alone.
    const int indices[] { 0, 2, 8, 10, 11 };

    for (size_t r = 0; r < std::size (rows); ++r)
    {
        const auto& p = parameters[indices[r]];
        SCOPED_TRACE (rows[r].identifier);
        EXPECT_EQ ((int) p["index"], indices[r]);
        EXPECT_EQ (p["identifier"].toString(), rows[r].identifier);
        EXPECT_EQ ((int) p["numSteps"], rows[r].numSteps);
        EXPECT_EQ (p["type"].toString(), rows[r].type);
        EXPECT_EQ ((bool) p["automatable"], rows[r].automatable);
        EXPECT_EQ (p["orientation"].toString(), "normal");
        EXPECT_TRUE ((bool) p["valueTravels"]);
    }

    EXPECT_EQ (parameters[2]["name"].toString(), "0003 Switch");
    EXPECT_EQ (parameters[2]["shortName"].toString(), "0003");
    // The default and the current value differ here, so a listing that printed one in place of the
    // other would fail.
    EXPECT_EQ ((double) parameters[2]["default"], 0.0);
    EXPECT_EQ ((double) parameters[2]["value"], 0.5);
    EXPECT_EQ (parameters[11]["name"].toString(), "Master Bypass");

    const auto text = hosted.run ("params", {});
    ASSERT_EQ (text.exitCode, 0) << text.err;
    // Counts the parameters by their two-space indent, so the text form must list as many as the
    // parsed one above.
    EXPECT_EQ (countLinesStartingWith (text.out, "  "), 12);
    EXPECT_NE (text.out.find ("  2  \"0003 Switch\"  name \"0003 Switch\"  short \"0003\"  default 0.000  2 steps  discrete  "
                              "automatable  normal orientation  value 0.500\n"), std::string::npos) << text.out;
}

TEST (ParamsCommand, showsWhatTheLibraryKeptOfALongIdentifier)
{
    const HostedBundle hosted ("params-long", "oddnames");
    const auto parameters = hosted.parameters();
    ASSERT_EQ (parameters.size(), 10);

    // The identifier has 31 characters but 32 bytes in UTF-8, where the accented letter takes two.
    // One byte is lost at the end, the final "s", which leaves 31 bytes.
    const auto& cut = parameters[8];
    EXPECT_EQ (cut["identifier"].toString(), juce::String::fromUTF8 ("0005 R\xC3\xA9sonance du filtre graves"));
    EXPECT_EQ (cut["keptIdentifier"].toString(), juce::String::fromUTF8 ("0005 R\xC3\xA9sonance du filtre grave"));
    EXPECT_FALSE ((bool) cut["valueTravels"]);
    EXPECT_FALSE (cut.hasProperty ("value"));

    // The neighbour is the contrast: its identifier was not shortened, so the property is absent
    // rather than a repeat of the identifier.
    EXPECT_FALSE (parameters[7].hasProperty ("keptIdentifier"));
    EXPECT_TRUE ((bool) parameters[7]["valueTravels"]);
}

TEST (ParamsCommand, aSetChangesWhatIsHeardFromTheBlockThatHoldsItsTime)
{
    const HostedBundle hosted ("params-set", "default");
    // The reference for the three comparisons below, each of which names the sample from which its
    // factor holds.
    const auto unset = hosted.render ({});

    // The gain's 0.5 is unity; 1 doubles the instrument. 1 second is sample 48000, in the block
    // that starts at sample 47616.
    expectScaledFrom (hosted.render ({ "--set", "0001 Gain=1" }), unset, 0, 2.0f);
    // With blocks of 512 samples, 93 blocks end at 47616 and the next at 48128, so sample 48000
    // falls inside the 94th. The write takes effect at that block's start, 384 samples before its
    // stated time.
    expectScaledFrom (hosted.render ({ "--set", "0001 Gain=1@1" }), unset, 47616, 2.0f);
    // Two writes at the same time: the one given later wins. 0.25 is half of the unity setting
    // 0.5, hence the factor 0.5 and not 2.
    expectScaledFrom (hosted.render ({ "--set", "0001 Gain=1@1", "--set", "0001 Gain=0.25@1" }), unset, 47616, 0.5f);
}

TEST (ParamsCommand, theBypassParameterPassesTheInputThrough)
{
    const HostedBundle hosted ("params-bypass", "default");
    const auto inputPath = (hosted.scratch.path() / "in.wav").string();
    juce::AudioBuffer<float> input (2, 24000);

    // The left channel rises from 0.25 and the right from -0.5 in steps of 1/65536, so swapped or
    // shifted samples show up. These values are exact in a float, which lets the comparison below
    // ask for equality.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < input.getNumSamples(); ++i)
            input.setSample (c, i, (c == 0 ? 0.25f : -0.5f) + float (i) / 65536.0f);

    aaxhost::writeFloatWav (inputPath, input, 48000.0);

    const auto output = hosted.render ({ "--input", inputPath, "--set", "MasterBypassID=1" });
    ASSERT_GE (output.getNumSamples(), input.getNumSamples());

    // The rendering may run on after the half second of input. From sample 24000 the output must
    // be zero, which also shows that the bypassed instrument adds nothing of its own.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (c, i), i < input.getNumSamples() ? input.getSample (c, i) : 0.0f) << c << " " << i;
}

TEST (ParamsCommand, aBadSetIsAnErrorBeforeAnythingRenders)
{
    const HostedBundle hosted ("params-bad", "default");
    const auto out = hosted.scratch.path() / "bad.wav";

    // In order: an identifier without its number, a value above 1, one below 0, no value, a
    // negative time, and a value that is not a number.
    for (const auto* set : { "Gain=1", "0001 Gain=1.5", "0001 Gain=-0.1", "0001 Gain", "0001 Gain=0.5@-1", "0001 Gain=x" })
    {
        SCOPED_TRACE (set);
        const auto result = hosted.run ("render", { "--midi", demoMidiFile(), "--out", out.string(), "--set", set });
        EXPECT_EQ (result.exitCode, 2);
        EXPECT_NE (result.err.find ("--set"), std::string::npos) << result.err;
        // The cases share one output path, so a file written for one of them would make the later
        // ones fail too.
        EXPECT_FALSE (std::filesystem::exists (out));
    }
}

TEST (ParamsCommand, inProToolsHostWritesWaitForTheFirstStateWhileTheSweepsStillWrite)
{
    // The third argument of the second bundle names the host that the plug-in finds itself in; the
    // first bundle supplies the rendering to compare with.
    const HostedBundle hosted ("params-protools", "default");
    const HostedBundle proTools ("params-protools-host", "default", "Pro Tools");

    // The write is dropped: the rendering sounds as without it.
    expectScaledFrom (proTools.render ({ "--set", "0001 Gain=1" }), hosted.render ({}), 0, 1.0f);

    // Only sweeps that write find the switch's second text.
    const HostedBundle sweeps ("params-protools-sweeps", "sweeps", "Pro Tools");
    const auto parameters = sweeps.parameters();
    ASSERT_EQ (parameters.size(), 12);
    // The same two steps as under the default host, see the listing test at the top: the steps are
    // still found although host writes are being dropped.
    EXPECT_EQ ((int) parameters[2]["numSteps"], 2);
    EXPECT_EQ (parameters[2]["type"].toString(), "discrete");
}
