// The values, texts, steps and flags the processor answers for each parameter, asked of the
// hosted instrument every time.
#include "ProbeBundle.h"

#include <PluginProcessor.h>

#include <gtest/gtest.h>

using namespace quorvel_test;

// JUCE marks the index-based parameter calls as deprecated. They are exactly what these tests ask
// about, so the warning stays off until the matching macro at the end.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
KestromAudioProcessor& bridge (juce::AudioProcessor& processor)
{
    // The factory hands out the base type, which has no `getParameterSteps`. A cast to a reference
    // throws std::bad_cast on any other processor type, so a mismatch ends the test instead of
    // giving a null pointer.
    return dynamic_cast<KestromAudioProcessor&> (processor);
}

/** A value as the instrument logs it: nine significant digits. */
std::string logged (float value)
{
    // Nine significant digits tell any two floats apart: 0.125f becomes "0.125" and 0.3f becomes
    // "0.300000012". The longest such text, with sign and exponent, fits easily in 32 characters.
    char text[32];
    std::snprintf (text, sizeof (text), "%.9g", (double) value);
    return text;
}

/** The instrument log's lines about hosted parameter `index`: its value reads, writes and texts. */
std::vector<std::string> callsOn (const InstrumentLog& log, int index, const std::string& variant)
{
    // For parameter 2 of "sweeps" this is " 2 sweeps". Comparing it with the whole remainder of a
    // line keeps parameter 12 or another variant's calls out.
    const auto suffix = " " + std::to_string (index) + " " + variant;
    std::vector<std::string> calls;

    for (const auto& line : log.linesStartingWith (""))
    {
        // The remainder keeps its leading space, so "get 2 sweeps" splits into "get" and " 2
        // sweeps". A line without a space becomes all call and an empty remainder, which matches
        // neither branch.
        const auto call = line.substr (0, line.find (' '));
        const auto rest = line.substr (call.size());

        // Reads and texts are reduced to the bare call. A write also carries its value, so only
        // the start is compared, with a space after the index so that 2 does not match 20. Cutting
        // the variant and the space before it turns "set 2 0.125 sweeps" into "set 2 0.125", the
        // form the expectations use.
        if ((call == "get" || call == "display") && rest == suffix)
            calls.push_back (call);
        else if (call == "set" && rest.rfind (" " + std::to_string (index) + " ", 0) == 0)
            calls.push_back (line.substr (0, line.size() - variant.size() - 1));
    }

    return calls;
}
} // namespace

// The samples are 0, 1/8 and so on up to 7/8. The expected counts follow from starting with an
// empty text and adding one whenever a sample's text differs from the one before: A A B B A A A A
// gives 3, and three empty texts, four A and a B give 2. A change at 1.0 lies past the last
// sample. Only a count of exactly 2 makes the parameter discrete with 2 steps; every other count
// here gives 2048.
TEST (ParameterValues, theSweepCountsTextChangesOverEightSamples)
{
    const HostedVariant hosted ("sweeps");
    const auto processor = makeProcessor();

    struct Case { const char* texts; int changes; int numSteps; bool discrete; bool automatable; };
    const Case cases[] {
        { "all empty",                  0, 2048, false, true },
        { "one constant text",          1, 2048, false, true },
        { "one change at 0.5",          2, 2,    true,  true },
        { "A A B B A A A A",            3, 2048, false, true },
        { "A A A A then four empty",    2, 2,    true,  true },
        { "three empty then A A A A B", 2, 2,    true,  true },
        { "a change only at 1.0",       1, 2048, false, true },
        { "eight different texts",      8, 2048, false, true },
        { "two-state, empty name",      2, 2,    false, false },
        { "two-state, name with -",     2, 2,    false, false },
        { "not automatable",            8, 2048, false, false },
    };

    // Row i describes hosted parameter i, so a different count would pair rows with the wrong
    // parameters. The assertion stops the test before that.
    ASSERT_EQ (processor->getNumParameters(), (int) std::size (cases));

    for (int i = 0; i < (int) std::size (cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE (c.texts);

        // A value that no sample hits, so that the write-back shows.
        processor->setParameter (i, 0.3f);

        EXPECT_EQ (bridge (*processor).getParameterSteps (i), c.changes);
        EXPECT_EQ (processor->getParameterNumSteps (i), c.numSteps);
        EXPECT_EQ (processor->isParameterDiscrete (i), c.discrete);
        // This does not follow from the steps: the two rows with an empty or "-" name are discrete
        // and still not automatable.
        EXPECT_EQ (processor->isParameterAutomatable (i), c.automatable);
        EXPECT_FALSE (processor->isParameterOrientationInverted (i));
        EXPECT_FALSE (processor->isMetaParameter (i));
        // Without the write-back the parameter would be left at the last sample, 0.875.
        EXPECT_EQ (processor->getParameter (i), 0.3f) << "the sweep writes the saved value back";
    }
}

TEST (ParameterValues, theSweepReadsOnceThenWritesAndReadsEachSampleAndWritesBack)
{
    // The hosted instance reads the value before each write and skips a write of the value
    // the instrument holds: the first sample when the saved value is 0, the write-back when it
    // is 0.875.
    for (const float saved : { 0.3f, 0.0f, 0.875f })
    {
        SCOPED_TRACE (saved);
        const HostedVariant hosted ("sweeps");
        const auto processor = makeProcessor();
        processor->setParameter (2, saved);

        std::vector<std::string> expected { "get" };
        // Models the value the instrument holds, which decides whether the next write is logged as
        // a "set" or skipped.
        auto held = saved;

        const auto write = [&] (float value)
        {
            expected.emplace_back ("get");

            if (value != held)
                expected.push_back ("set 2 " + logged (value));

            held = value;
        };

        for (int k = 0; k < 8; ++k)
        {
            // Eighths are exact in a float, so the comparison with the held value is reliable. For
            // a saved 0.3 the whole list has 1 + 8 * 3 + 2 = 27 calls; for 0 and 0.875 one "set"
            // drops out, leaving 26.
            write ((float) k / 8.0f);
            expected.emplace_back ("display");
        }

        write (saved);

        // Opened after the setup, because the expected list holds the sweep's calls alone and not
        // those of `setParameter` above.
        const InstrumentLog log;
        bridge (*processor).getParameterSteps (2);
        EXPECT_EQ (callsOn (log, 2, "sweeps"), expected);
    }
}

TEST (ParameterValues, textsAreTheHostedTextsCutInCharacters)
{
    const HostedVariant hosted ("sweeps");
    const auto processor = makeProcessor();

    // Parameter 7 shows "6 ½", "7 €" and "8 𝄞" near the top: characters of two, three and four
    // bytes in UTF-8.
    struct Case { float value; const char* text; };
    // Each text is three characters long but takes 4, 5 or 6 bytes. A limit of 3 must therefore
    // keep it whole and a limit of 2 must leave the digit and the space; counting bytes would cut
    // into the last character.
    const Case cases[] { { 0.625f, "6 \xC2\xBD" }, { 0.75f, "7 \xE2\x82\xAC" }, { 0.875f, "8 \xF0\x9D\x84\x9E" } };

    for (const auto& c : cases)
    {
        processor->setParameter (7, c.value);
        const auto text = juce::String::fromUTF8 (c.text);

        EXPECT_EQ (processor->getParameterText (7), text);
        EXPECT_EQ (processor->getParameterText (7, 3), text);
        EXPECT_EQ (processor->getParameterText (7, 100), text);
        EXPECT_EQ (processor->getParameterText (7, 2), text.substring (0, 2));
        EXPECT_EQ (processor->getParameterText (7, 2).length(), 2);
        EXPECT_EQ (processor->getParameterText (7, 0), "");
        EXPECT_EQ (processor->getParameterText (7, -1), "");
    }
}

TEST (ParameterValues, defaultsAndLabelsComeFromTheHostedInstance)
{
    {
        // Both variants are placed at the same path, so each block's scope removes its file before
        // the next is placed. Within a block the processor is declared last and is therefore
        // destroyed before the file goes.
        const HostedVariant hosted ("default");
        const auto processor = makeProcessor();

        // Without an XML description the framework knows no default.
        EXPECT_EQ (processor->getParameterDefaultValue (0), 0.0f);
        EXPECT_EQ (processor->getParameterLabel (0), "dB");
        EXPECT_EQ (processor->getParameterLabel (1), "");
        // The parameter stands at 0.5 while its default is answered as 0, so the default is not
        // simply the current value.
        EXPECT_EQ (processor->getParameterText (0), "0.500");
    }
    {
        const HostedVariant hosted ("xmlnames");
        const auto processor = makeProcessor();

        EXPECT_EQ (processor->getParameterDefaultValue (0), 0.25f);
        EXPECT_EQ (processor->getParameterDefaultValue (2), 1.0f);
        EXPECT_EQ (processor->getParameterDefaultValue (3), 0.0f);

        // The description makes parameter 2 a switch whose texts are Off and On.
        EXPECT_EQ (processor->getParameterNumSteps (2), 2);
        EXPECT_TRUE (processor->isParameterDiscrete (2));
        processor->setParameter (2, 1.0f);
        EXPECT_EQ (processor->getParameterText (2), "On");
    }
}

TEST (ParameterValues, aHostWriteReachesTheHostedInstrument)
{
    const HostedVariant hosted ("default");
    const auto processor = makeProcessor();

    // A fresh instrument holds 0.5 here, so both the value and the text below must come from this
    // write.
    processor->setParameter (1, 0.75f);
    EXPECT_EQ (processor->getParameter (1), 0.75f);
    EXPECT_EQ (processor->getParameterText (1), "0.750");
}

TEST (ParameterValues, outsideTheHostedParametersEveryAnswerIsNeutral)
{
    struct Case { const char* variant; float defaultValue; };

    // Without a hosted instance the default is 0.5, for a bad index of a hosted one 0.
    for (const auto& c : { Case { "", 0.5f }, Case { "default", 0.0f } })
    {
        SCOPED_TRACE (*c.variant ? c.variant : "nothing hosted");
        // A null pointer places no file, which is the case with nothing hosted.
        std::unique_ptr<HostedVariant> hosted (*c.variant ? new HostedVariant (c.variant) : nullptr);
        const auto processor = makeProcessor();
        // The "default" variant has four parameters, so 4 is the first index past the end. With
        // nothing hosted, 0 and 1 are out of range as well.
        const auto indices = *c.variant ? std::vector<int> { -1, 4, 1000 } : std::vector<int> { -1, 0, 1, 1000 };

        for (const auto index : indices)
        {
            SCOPED_TRACE (index);
            // The write must be dropped: the read that follows expects 0, not 0.75.
            processor->setParameter (index, 0.75f);

            EXPECT_EQ (processor->getParameter (index), 0.0f);
            EXPECT_EQ (processor->getParameterText (index), "");
            EXPECT_EQ (processor->getParameterText (index, 10), "");
            EXPECT_EQ (processor->getParameterLabel (index), "");
            EXPECT_EQ (processor->getParameterDefaultValue (index), c.defaultValue);
            EXPECT_EQ (bridge (*processor).getParameterSteps (index), 0);
            // A count of 0 falls under the same rule as in the sweep: anything but 2 gives 2048
            // steps and a parameter that is not discrete.
            EXPECT_EQ (processor->getParameterNumSteps (index), 2048);
            EXPECT_FALSE (processor->isParameterDiscrete (index));
            EXPECT_FALSE (processor->isParameterAutomatable (index));
            EXPECT_FALSE (processor->isParameterOrientationInverted (index));
            EXPECT_FALSE (processor->isMetaParameter (index));
        }
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
