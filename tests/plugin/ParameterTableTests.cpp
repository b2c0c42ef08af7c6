// The table of parameter texts the processor builds from the hosted plug-in's names.
#include "ProbeBundle.h"

#include <gtest/gtest.h>

using namespace quorvel_test;

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
juce::StringArray parameterTexts (juce::AudioProcessor& processor)
{
    juce::StringArray texts;

    for (int i = 0; i < processor.getNumParameters(); ++i)
        texts.add (processor.getParameterName (i));

    return texts;
}

juce::String latin1 (const char* bytes)
{
    juce::String text;

    for (const auto* c = bytes; *c != 0; ++c)
        text += juce::String::charToString ((juce::juce_wchar) (juce::uint8) *c);

    return text;
}
} // namespace

TEST (ParameterTable, numbersValidAndPlaceholderNamesApart)
{
    const HostedVariant hosted ("oddnames");
    const auto processor = makeProcessor();

    // Empty, "-", "   -" and blank names are invalid and get placeholder numbers; the raw name
    // is kept untrimmed and cut to 26 bytes, each byte one character.
    const juce::StringArray expected {
        "0001 ",
        "0002 ",
        "0003 ",
        "0004 ",
        "0001 ~Drive",
        "0002  Cutoff",
        "0003 Filter envelope attack tim",
        latin1 ("0004 Caf\xe9"),
        latin1 ("0005 R\xe9sonance du filtre graves"),
    };

    EXPECT_EQ (parameterTexts (*processor), expected);
    EXPECT_EQ (processor->getParameterID (6), expected[6]);
    EXPECT_EQ (processor->getParameterName (6, 4), "0003");
    EXPECT_EQ (processor->getParameterName (6, 0), "");
    EXPECT_EQ (processor->getParameterName (-1), "");
    EXPECT_EQ (processor->getParameterID (9), "");
}

TEST (ParameterTable, anXmlDescriptionDecidesValidityWhileTheTextKeepsTheRawName)
{
    const HostedVariant hosted ("xmlnames");
    const auto processor = makeProcessor();

    // Parameter 0 is valid by its described name "Level" but answers no raw name, so its text is
    // that of the first placeholder; parameter 1 is described as "-Width" and answers "Width".
    const juce::StringArray expected { "0001 ", "0001 ", "0002 Mode", "0003 Drive" };
    EXPECT_EQ (parameterTexts (*processor), expected);
}

TEST (ParameterTable, aNameLongerThanTheRequestedRoomIsCutAt26Bytes)
{
    // The instrument writes a name of 245 bytes where VST 2.4 promises it 64; a request with less
    // room would overrun the stack, which the test program's stack protector ends.
    const HostedVariant hosted ("longname");
    const auto processor = makeProcessor();

    const juce::StringArray expected { "0001 Oscillator one coarse tuni", "0002 Tone" };
    EXPECT_EQ (parameterTexts (*processor), expected);
}

TEST (ParameterTable, isCappedBelowTwentyThousandParameters)
{
    const HostedVariant hosted ("manyparams");
    const auto processor = makeProcessor();

    ASSERT_EQ (processor->getNumParameters(), 19999);
    EXPECT_EQ (processor->getParameterName (0), "0001 P0");
    EXPECT_EQ (processor->getParameterName (19998), "19999 P19998");
    EXPECT_EQ (processor->getParameterName (19999), "");
}

TEST (ParameterTable, isEmptyWithoutHostedParameters)
{
    for (const auto* variant : { "noparams", "" })
    {
        SCOPED_TRACE (*variant ? variant : "nothing hosted");
        std::unique_ptr<HostedVariant> hosted (*variant ? new HostedVariant (variant) : nullptr);
        const auto processor = makeProcessor();

        EXPECT_EQ (processor->getNumParameters(), 0);
        EXPECT_EQ (processor->getParameterName (0), "");
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
