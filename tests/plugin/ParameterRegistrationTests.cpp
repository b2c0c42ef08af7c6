// What the host sees of the parameters: the AAX parameters the wrapper registers when the host
// initialises an instance, and the host's reads and writes, which find the processor's
// parameters by identifier hash.
#include "ProbeBundle.h"
#include "WrapperInstance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <tuple>

using namespace quorvel_test;

namespace
{
// Initialises the wrapper around different hosted instruments and checks the parameters from both
// ends. Registered is a plain copy of one library parameter, which registered() collects in
// library order so that whole lists can be compared and printed. hostValue reads by identifier
// through the wrapper, as a host does, while hostedValue reads by index from the processor; the
// two together show whether a write has travelled. A HostedVariant is declared before the instance
// that is to use it, so it is in place when the instance is made and outlives it.
struct Registered
{
    std::string identifier, name;
    std::vector<std::string> shortNames;
    double defaultValue;
    bool automatable;
    int32_t numSteps;
    AAX_EParameterType type;

    // Returns a tuple of references, so it copies no strings but must not outlive the object.
    // Equality rests on this list alone: a field added to the struct and not here would go
    // uncompared.
    auto tied() const { return std::tie (identifier, name, shortNames, defaultValue, automatable, numSteps, type); }
    bool operator== (const Registered& other) const { return tied() == other.tied(); }
};

// GoogleTest prints values through this operator when a comparison fails. bypassParameter comes
// out as "MasterBypassID" "Master Bypass" { } default 0 automatable 2 discrete.
std::ostream& operator<< (std::ostream& out, const Registered& p)
{
    out << '"' << p.identifier << "\" \"" << p.name << "\" {";

    for (const auto& shortName : p.shortNames)
        out << " \"" << shortName << '"';

    return out << " } default " << p.defaultValue << (p.automatable ? " automatable " : " fixed ") << p.numSteps
               << (p.type == AAX_eParameterType_Discrete ? " discrete" : " continuous");
}

std::vector<Registered> registered (const AAXClasses::JuceAAX_Processor& instance)
{
    const auto& parameters = instance.parameters();
    std::vector<Registered> list;

    for (int32_t i = 0; i < parameters.NumParameters(); ++i)
    {
        const auto& p = *parameters.GetParameter (i);
        // Orientation is the same for all of them, so it is checked here and has no field in
        // Registered.
        EXPECT_EQ (p.GetOrientation(), AAX_eParameterOrientation_Default);
        list.push_back ({ p.Identifier(), p.Name(), p.ShortenedNames(), p.GetNormalizedDefaultValue(),
                          p.Automatable(), p.GetNumberOfSteps(), p.GetType() });
    }

    return list;
}

// Expected after the hosted parameters, and alone when nothing is hosted. It has no short names,
// and its two steps are off and on.
const Registered bypassParameter { "MasterBypassID", "Master Bypass", {}, 0.0, true, 2, AAX_eParameterType_Discrete };

constexpr auto discrete = AAX_eParameterType_Discrete;
constexpr auto continuous = AAX_eParameterType_Continuous;

// The value starts at -1, outside the normalised range, so after a failed read the caller's
// comparison with a real value fails as well.
double hostValue (const InitialisedInstance& instance, const std::string& identifier)
{
    double value = -1.0;
    EXPECT_EQ (instance->GetParameterNormalizedValue (identifier.c_str(), &value), AAX_SUCCESS) << identifier;
    return value;
}

// getParameter is deprecated in JUCE, and the warning is silenced for this one function only.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
float hostedValue (const InitialisedInstance& instance, int index)
{
    return instance->getPluginInstance().getParameter (index);
}
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
} // namespace

TEST (ParameterRegistration, oneParameterPerIndexInOrderThenTheBypassParameter)
{
    const HostedVariant hosted ("sweeps");
    const InitialisedInstance instance;
    // Initialisation happens while the object is built, so its outcome is read from a flag. The
    // test stops here if it failed, as the parameters would mean nothing.
    ASSERT_TRUE (instance.initialised);

    // Names, identifiers and short names are the table's texts; the steps and the discrete type
    // come from the sweeps; parameters without a valid name are neither discrete nor automatable.
    const std::vector<Registered> expected {
        { "0001 All empty",    "0001 All empty",    { "0001" }, 0.0, true,  2048, continuous },
        { "0002 Constant",     "0002 Constant",     { "0002" }, 0.0, true,  2048, continuous },
        { "0003 Switch",       "0003 Switch",       { "0003" }, 0.0, true,  2,    discrete },
        { "0004 Returns",      "0004 Returns",      { "0004" }, 0.0, true,  2048, continuous },
        { "0005 Falls silent", "0005 Falls silent", { "0005" }, 0.0, true,  2,    discrete },
        { "0006 Starts late",  "0006 Starts late",  { "0006" }, 0.0, true,  2,    discrete },
        { "0007 Top only",     "0007 Top only",     { "0007" }, 0.0, true,  2048, continuous },
        { "0008 Eight",        "0008 Eight",        { "0008" }, 0.0, true,  2048, continuous },
        { "0001 ",             "0001 ",             { "0001" }, 0.0, false, 2,    continuous },
        { "0002 ",             "0002 ",             { "0002" }, 0.0, false, 2,    continuous },
        { "0009 Fixed",        "0009 Fixed",        { "0009" }, 0.0, false, 2048, continuous },
        bypassParameter,
    };

    // The numbers in the texts follow two counts. Valid names take 0001 to 0009, and the two
    // entries without a valid name take 0001 and 0002, so index 10 reads "0009 Fixed" and not
    // "0011 Fixed".
    EXPECT_EQ (registered (*instance.instance), expected);

    int32_t count = 0;
    EXPECT_EQ (instance->GetNumberOfParameters (&count), AAX_SUCCESS);
    // Eleven hosted parameters and the bypass parameter make 12.
    EXPECT_EQ (count, (int32_t) expected.size());
}

TEST (ParameterRegistration, asksIndexByIndexAndSweepsValidNamesTwiceOthersOnce)
{
    const HostedVariant hosted ("sweeps");
    aaxhost::Controller controller (AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo);
    const auto instance = makeInstance();

    // The log starts between making the instance and initialising it, which is why the two steps
    // are done by hand here: only calls made by Initialize are to be counted.
    const InstrumentLog log;
    ASSERT_EQ (instance->Initialize (&controller), AAX_SUCCESS);

    // Per index, in the order the instrument was asked: "n" for its name, "S" for a sweep.
    std::vector<int> indices;
    std::map<int, std::string> asked;

    for (const auto& line : log.linesStartingWith (""))
    {
        std::istringstream words (line);
        std::string call;
        int index = -1;
        words >> call >> index;

        if (call != "name" && call != "display")
            continue;

        // An index is noted only when it differs from the one before. Calls on 0, 0, 1, 0 would
        // give 0, 1, 0, which is not sorted, so a later return to an earlier index shows up.
        if (indices.empty() || indices.back() != index)
            indices.push_back (index);

        auto& calls = asked[index];

        // Display calls in a row merge into one "S" until the name is asked again. A name, eight
        // displays, a name and eight displays become "nSnS".
        if (call == "name")
            calls += "n";
        else if (calls.empty() || calls.back() != 'S')
            calls += "S";
    }

    EXPECT_TRUE (std::is_sorted (indices.begin(), indices.end())) << "each index is done before the next";
    EXPECT_EQ (indices.size(), 11u);

    // Indices 8 and 9 have no valid name and get one sweep, the other nine get two. Two sweeps
    // without a name between them would merge into one "S", so the total below settles the number:
    // 9 * 2 + 2 = 20 sweeps of 8 texts, 160 calls.
    for (const auto& [index, calls] : asked)
        EXPECT_EQ (calls, index == 8 || index == 9 ? "nSn" : "nSnS") << "index " << index;

    // Every sweep reads eight texts.
    EXPECT_EQ (log.linesStartingWith ("display").size(), (9u * 2 + 2) * 8);
    instance->Uninitialize();
}

TEST (ParameterRegistration, theHostReadsAndWritesTheHostedValues)
{
    const HostedVariant hosted ("default");
    const InitialisedInstance instance;
    ASSERT_TRUE (instance.initialised);

    EXPECT_EQ (hostValue (instance, "0002 Tone"), 0.5);
    // The values written here are multiples of 1/8, which float and double both hold exactly, so
    // they can be compared with EXPECT_EQ after the trip through the processor's floats.
    EXPECT_EQ (instance->SetParameterNormalizedValue ("0002 Tone", 0.25), AAX_SUCCESS);
    EXPECT_EQ (hostedValue (instance, 1), 0.25f);
    EXPECT_EQ (hostValue (instance, "0002 Tone"), 0.25);
    // The library keeps a value of its own beside the hosted one, and a write has to bring both to
    // 0.25.
    EXPECT_EQ (instance->parameters().GetParameterByID ("0002 Tone")->GetNormalizedValue(), 0.25);

    // The update call has to reach the hosted instrument just as the set call does.
    EXPECT_EQ (instance->UpdateParameterNormalizedValue ("0002 Tone", 0.625), AAX_SUCCESS);
    EXPECT_EQ (hostedValue (instance, 1), 0.625f);

    // A relative write starts from the processor's value and stays within 0 to 1.
    EXPECT_EQ (instance->SetParameterNormalizedRelative ("0002 Tone", 0.125), AAX_SUCCESS);
    EXPECT_EQ (hostedValue (instance, 1), 0.75f);
    // 0.75 + 0.5 would be 1.25 and is held at 1. The next step starts from that 1, so 1 - 3 = -2
    // is held at 0.
    EXPECT_EQ (instance->SetParameterNormalizedRelative ("0002 Tone", 0.5), AAX_SUCCESS);
    EXPECT_EQ (hostedValue (instance, 1), 1.0f);
    EXPECT_EQ (instance->SetParameterNormalizedRelative ("0002 Tone", -3.0), AAX_SUCCESS);
    EXPECT_EQ (hostedValue (instance, 1), 0.0f);

    double defaultValue = -1.0;
    EXPECT_EQ (instance->GetParameterDefaultNormalizedValue ("0001 Gain", &defaultValue), AAX_SUCCESS);
    EXPECT_EQ (defaultValue, 0.0);

    // The text starts filled, so an empty result shows that the call cleared it and did not merely
    // leave it alone.
    std::string text = "unchanged";
    EXPECT_EQ (instance->GetParameterValueString ("0001 Gain", &text, 8), AAX_SUCCESS);
    EXPECT_EQ (text, "") << "the host shows the value itself";

    std::string shortName;
    EXPECT_EQ (instance->GetParameterNameOfLength ("0001 Gain", &shortName, 4), AAX_SUCCESS);
    EXPECT_EQ (shortName, "0001");

    double fromText = -1.0;
    // Text cannot be turned into a value for a hosted parameter, whereas the bypass parameter
    // knows its own two texts and gives 1 for "On".
    EXPECT_EQ (instance->GetParameterValueFromString ("0001 Gain", &fromText, "0.5"), AAX_ERROR_INVALID_STRING_CONVERSION);
    EXPECT_EQ (instance->GetParameterValueFromString ("MasterBypassID", &fromText, "On"), AAX_SUCCESS);
    EXPECT_EQ (fromText, 1.0);

    int32_t index = -1;
    EXPECT_EQ (instance->GetParameterIndex ("0004 Pan", &index), AAX_SUCCESS);
    // Indices count from 0 and the numbers in the texts from 1, so "0004 Pan" is index 3.
    EXPECT_EQ (index, 3);
    std::string identifier;
    EXPECT_EQ (instance->GetParameterIDFromIndex (4, &identifier), AAX_SUCCESS);
    EXPECT_EQ (identifier, "MasterBypassID");
    // Four hosted parameters and the bypass fill indices 0 to 4, so 5 is the first one outside.
    EXPECT_EQ (instance->GetParameterIDFromIndex (5, &identifier), AAX_ERROR_INVALID_ARGUMENT);
}

TEST (ParameterRegistration, aWriteOfTheHeldValueDoesNotReachTheHostedInstrument)
{
    const HostedVariant hosted ("default");
    const InitialisedInstance instance;
    ASSERT_TRUE (instance.initialised);

    // The hosted instance reads the value before it writes; the wrapper's own read before a
    // write is the only call a held value causes.
    struct Case { double value; std::vector<std::string> calls; };
    // The cases share one instance and depend on the value held. Gain holds 0.5, so writing 0.5
    // ends after the wrapper's read; 0.75 differs, so the processor's read and the write follow.
    const Case cases[] { { 0.5, { "get 0 default" } },
                         { 0.75, { "get 0 default", "get 0 default", "set 0 0.75 default" } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        // A new log for each case, so that the second list does not begin with the call from the
        // first.
        const InstrumentLog log;
        EXPECT_EQ (instance->SetParameterNormalizedValue ("0001 Gain", c.value), AAX_SUCCESS);
        EXPECT_EQ (log.linesStartingWith (""), c.calls);
    }
}

TEST (ParameterRegistration, anIdentifierOfMoreThan31BytesIsKeptCutAndNoValueTravels)
{
    const HostedVariant hosted ("oddnames");
    const InitialisedInstance instance;
    ASSERT_TRUE (instance.initialised);

    // "0005 Résonance du filtre graves" has 31 characters but 32 bytes in UTF-8.
    const std::string full = "0005 R\xC3\xA9sonance du filtre graves";
    // substr counts bytes, and the accented letter takes two. The cut drops the last of the 32
    // bytes, so the kept text ends in "grave".
    const auto kept = full.substr (0, 31);

    const auto* parameter = instance->parameters().GetParameter (8);
    ASSERT_NE (parameter, nullptr);
    EXPECT_EQ (std::string (parameter->Identifier()), kept);
    EXPECT_EQ (parameter->Name(), full) << "the name has 31 characters";
    // The note carries the full text and not the cut one, and one over-long identifier gives
    // exactly one note.
    EXPECT_EQ (instance.controller.assertionFailures(), std::vector<std::string> { kAAX_IdentifierTooLongNote + full });

    double value = -1.0;
    // The library knows the parameter by its cut text, but the processor's lookup does not find
    // that text. A read therefore fails and leaves the variable as it was.
    EXPECT_EQ (instance->GetParameterNormalizedValue (kept.c_str(), &value), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ (value, -1.0);
    EXPECT_EQ (instance->SetParameterNormalizedValue (kept.c_str(), 0.75), AAX_SUCCESS) << "the library holds the parameter";
    EXPECT_EQ (hostedValue (instance, 8), 0.5f) << "but the processor is not reached";

    std::string shortName = "unchanged";
    EXPECT_EQ (instance->GetParameterNameOfLength (kept.c_str(), &shortName, 4), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ (shortName, "unchanged") << "no name is reported";

    // 31 bytes exactly, and a two-byte character within them, travel.
    for (const auto& [identifier, index] : { std::pair<std::string, int> { "0003 Filter envelope attack tim", 6 },
                                             { "0004 Caf\xC3\xA9", 7 } })
    {
        // Success alone proves little, since the write with the cut identifier above succeeded
        // too. The hosted value on the next line shows that this one arrived.
        EXPECT_EQ (instance->SetParameterNormalizedValue (identifier.c_str(), 0.75), AAX_SUCCESS);
        EXPECT_EQ (hostedValue (instance, index), 0.75f) << identifier;
    }
}

TEST (ParameterRegistration, ofTwoIdentifiersWithTheSameHashTheLaterOneAnswers)
{
    const HostedVariant hosted ("collision");
    const InitialisedInstance instance;
    ASSERT_TRUE (instance.initialised);

    // h = 31 h + b over both texts gives the same 32-bit value.
    EXPECT_EQ (registered (*instance.instance).size(), 3u) << "distinct identifiers are registered apart";

    // The identifier belongs to index 0, but the hash lookup leads to index 1: that one takes
    // 0.875 and index 0 stays at 0.5. Reading goes the same way, so the host gets back what it
    // wrote.
    EXPECT_EQ (instance->SetParameterNormalizedValue ("0001 Alpha", 0.875), AAX_SUCCESS);
    EXPECT_EQ (hostedValue (instance, 0), 0.5f);
    EXPECT_EQ (hostedValue (instance, 1), 0.875f);
    EXPECT_EQ (hostValue (instance, "0001 Alpha"), 0.875);

    std::string name;
    // The name is still right, because it comes from the library, which tells parameters apart by
    // their text and not by the hash.
    EXPECT_EQ (instance->GetParameterName ("0001 Alpha", &name), AAX_SUCCESS);
    EXPECT_EQ (name, "0001 Alpha") << "the library's own parameter keeps its name";
}

TEST (ParameterRegistration, aRepeatedIdentifierIsRegisteredOnceAndAnswersForTheLaterIndex)
{
    // The XML description makes the texts of parameters 0 and 1 both "0001 ".
    const HostedVariant hosted ("xmlnames");
    const InitialisedInstance instance;
    ASSERT_TRUE (instance.initialised);

    const auto list = registered (*instance.instance);
    // Hosted parameters 0 and 1 share entry 0, so those after them move up and a position in this
    // list is no longer the hosted index. The size is asserted because the entries are indexed
    // below.
    ASSERT_EQ (list.size(), 4u);
    EXPECT_EQ (list[0].identifier, "0001 ");
    EXPECT_EQ (list[0].defaultValue, 0.25) << "the first one's settings";
    EXPECT_EQ (list[1].identifier, "0002 Mode");
    EXPECT_EQ (list[2].identifier, "0003 Drive");

    // Registration keeps the first of the two, as its default shows, but the lookup keeps the
    // later one. The write therefore lands on index 1 and leaves index 0 at 0.5.
    EXPECT_EQ (instance->SetParameterNormalizedValue ("0001 ", 0.125), AAX_SUCCESS);
    EXPECT_EQ (hostedValue (instance, 0), 0.5f);
    EXPECT_EQ (hostedValue (instance, 1), 0.125f);
}

TEST (ParameterRegistration, twentyThousandHostedParametersGive19999AndTheBypass)
{
    const HostedVariant hosted ("manyparams");
    const InitialisedInstance instance;
    ASSERT_TRUE (instance.initialised);

    const auto& parameters = instance->parameters();
    // The total equals the hosted count only by coincidence: one hosted parameter is left out and
    // the bypass takes its place at index 19999.
    ASSERT_EQ (parameters.NumParameters(), 20000);
    EXPECT_STREQ (parameters.GetParameter (0)->Identifier(), "0001 P0");
    // The number is padded to four digits but not limited to them, so index 19998 gives the five
    // digits 19999.
    EXPECT_STREQ (parameters.GetParameter (19998)->Identifier(), "19999 P19998");
    EXPECT_STREQ (parameters.GetParameter (19999)->Identifier(), "MasterBypassID");
}

TEST (ParameterRegistration, withoutAHostedInstanceOnlyTheBypassParameter)
{
    const InitialisedInstance instance;
    ASSERT_TRUE (instance.initialised);

    // Initialising succeeds without a hosted plug-in, and the bypass parameter still answers
    // reads.
    EXPECT_EQ (registered (*instance.instance), std::vector<Registered> { bypassParameter });
    EXPECT_EQ (hostValue (instance, "MasterBypassID"), 0.0);
}

TEST (ParameterRegistration, unknownIdentifiersChangeNothing)
{
    const HostedVariant hosted ("default");
    const InitialisedInstance instance;
    ASSERT_TRUE (instance.initialised);

    // These starting values let the checks after the loop tell whether a failed call has written
    // to its output.
    double value = -1.0;
    std::string text = "unchanged";
    int32_t number = -1;
    AAX_CBoolean flag = 7;
    auto type = AAX_EParameterType (-1);
    AAX_EParameterOrientation orientation = 7;

    // Near misses of "0001 Gain": one character short, one space too many, empty, and the name
    // without its number. The lookup has to match the whole text.
    for (const auto* identifier : { "0001 Gai", "0001 Gain ", "", "Gain" })
    {
        SCOPED_TRACE (identifier);
        EXPECT_EQ (instance->SetParameterNormalizedValue (identifier, 0.75), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ (instance->SetParameterNormalizedRelative (identifier, 0.25), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ (instance->UpdateParameterNormalizedValue (identifier, 0.75), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ (instance->GetParameterNormalizedValue (identifier, &value), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ (instance->GetParameterDefaultNormalizedValue (identifier, &value), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ (instance->GetParameterName (identifier, &text), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ (instance->GetParameterNameOfLength (identifier, &text, 4), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ (instance->GetParameterIndex (identifier, &number), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ (instance->GetParameterNumberOfSteps (identifier, &number), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ (instance->GetParameterIsAutomatable (identifier, &flag), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ (instance->GetParameterType (identifier, &type), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ (instance->GetParameterOrientation (identifier, &orientation), AAX_ERROR_INVALID_PARAMETER_ID);
    }

    EXPECT_EQ (value, -1.0);
    EXPECT_EQ (text, "unchanged");
    EXPECT_EQ (number, -1);

    // A write that slipped through, to whichever parameter, would have moved it away from its
    // initial 0.5.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (hostedValue (instance, i), 0.5f);
}

TEST (ParameterRegistration, uninitialisingReleasesTheParameters)
{
    const HostedVariant hosted ("default");
    aaxhost::Controller controller (AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo);
    const auto instance = makeInstance();
    ASSERT_EQ (instance->Initialize (&controller), AAX_SUCCESS);
    ASSERT_EQ (instance->Uninitialize(), AAX_SUCCESS);

    int32_t count = -1;
    EXPECT_EQ (instance->GetNumberOfParameters (&count), AAX_SUCCESS);
    // Zero means that the bypass parameter is gone as well, not just the hosted ones.
    EXPECT_EQ (count, 0);
    // The instance still answers after Uninitialize, but an identifier that was valid before is
    // now unknown and gives an error.
    EXPECT_EQ (instance->SetParameterNormalizedValue ("0001 Gain", 0.75), AAX_ERROR_INVALID_PARAMETER_ID);
}
