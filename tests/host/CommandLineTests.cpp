// What aaxhost tells a person about a bundle, and how it fails.
#include "HostCommands.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

using namespace quorvel_test;

// Runs aaxhost as a separate process and judges it by its exit status and its two output streams.
// The text form is searched for the names, codes and version it must contain, while the JSON form
// has to parse as an object before a property is read from it.
TEST (CommandLine, describePrintsTheWholeDescriptionAsTextAndJson)
{
    const auto text = runAaxhost ({ "describe", QUORVEL_TEST_BUNDLE });
    ASSERT_EQ (text.exitCode, 0) << text.err;

    for (const auto* expected : { "com.ZKMQ.1.aax", "Quorvel Out", "Corvane", "'ZKMQ'", "'Quor'", "'Qvst'", "'Qvas'", "1.0.2" })
        EXPECT_NE (text.out.find (expected), std::string::npos) << expected;

    const auto json = runAaxhost ({ "describe", QUORVEL_TEST_BUNDLE, "--json" });
    ASSERT_EQ (json.exitCode, 0) << json.err;

    const auto parsed = juce::JSON::parse (juce::String (json.out));
    ASSERT_TRUE (parsed.isObject()) << json.out;
    EXPECT_EQ (parsed["manufacturer"].toString(), "Corvane");
}

TEST (CommandLine, failuresGoToStandardErrorWithANonZeroExit)
{
    const ScratchFolder scratch ("cli");
    // Placed where a bundle's binary belongs, under the bundle's own name, so the failure comes
    // from the missing entry points and not from a missing file.
    const PlacedFile noEntryPoints (fixtureFile ("bad-noentry.so"), scratch.path() / "Broken.aaxplugin/Contents/x86_64-linux/Broken.so");

    struct Case { const char* name; std::vector<std::string> arguments; int exitCode; };
    const Case cases[] {
        { "missing bundle", { "describe", (scratch.path() / "Missing.aaxplugin").string() }, 1 },
        { "no entry points", { "describe", (scratch.path() / "Broken.aaxplugin").string() }, 1 },
        { "unknown command", { "frobnicate" }, 2 },
        { "render without a MIDI file", { "render", QUORVEL_TEST_BUNDLE, "--out", "x.wav" }, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto result = runAaxhost (c.arguments);
        EXPECT_EQ (result.exitCode, c.exitCode);
        EXPECT_FALSE (result.err.empty());
        // Standard output stays empty on failure, so a caller reading it gets no partial result.
        EXPECT_TRUE (result.out.empty());
    }

    const auto help = runAaxhost ({ "--help" });
    EXPECT_EQ (help.exitCode, 0);
    EXPECT_NE (help.out.find ("render"), std::string::npos);
}

TEST (CommandLine, theBundleExportsTheEntryPointsAndNothingElse)
{
    // -D lists the dynamic symbols and --defined-only drops those the binary merely imports, which
    // leaves its exports.
    const auto symbols = runProgram ("/usr/bin/nm", { "-D", "--defined-only", "--format=just-symbols", QUORVEL_TEST_BUNDLE_BINARY });
    ASSERT_EQ (symbols.exitCode, 0) << symbols.err;

    juce::StringArray names;
    names.addLines (juce::String (symbols.out));
    names.removeEmptyStrings();
    // Sorting makes the comparison independent of nm's order; since the joined names must match
    // exactly, one export more or less fails.
    names.sort (false);

    EXPECT_EQ (names.joinIntoString (" "), "ACFCanUnloadNow ACFGetClassFactory ACFGetSDKVersion ACFRegisterComponent "
                                           "ACFRegisterPlugin ACFShutdown ACFStartup");
}
