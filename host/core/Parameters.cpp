/*
 * Lists a plug-in's parameters by querying its effect object, and turns textual write requests
 * into timed calls on that object. A request is parsed, can be checked against the list, and is
 * then handed to a writer that converts its time to a sample and sorts it among the others. The
 * writer keeps a position in that sorted list, so its blocks must come in ascending order.
 */
#include "Parameters.h"

#include "Labels.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace aaxhost
{

namespace
{
void require (AAX_Result result, const std::string& what)
{
    if (result != AAX_SUCCESS)
        throw std::runtime_error (what + " failed with result " + resultText (result));
}

/** The identifier the library reported cutting to `kept`, or empty. */
std::string fullIdentifierOf (const std::string& kept, const std::vector<std::string>& assertionNotes)
{
    const std::string note (kAAX_IdentifierTooLongNote);

    // An identifier shorter than the longest one the library keeps cannot have been cut.
    if (kept.size() != size_t (kAAX_ParameterIdentifierMaxSize - 1))
        return {};

    // A report matches when it starts with the note's text and goes on with the kept identifier;
    // everything after the note is then the full identifier.
    for (const auto& failure : assertionNotes)
        if (failure.rfind (note, 0) == 0 && failure.compare (note.size(), kept.size(), kept) == 0)
            return failure.substr (note.size());

    return {};
}

/** `text` as a finite number, or throws naming it as `what`. */
double numberFrom (const std::string& text, const std::string& what)
{
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // be mistaken for a failure.
    errno = 0;
    const auto value = std::strtod (text.c_str(), &end);

    // Empty text needs its own test, because strtod then stops at the terminator as after a
    // complete number. Trailing characters, as in "0.5x", leave `end` short of it. The last test
    // refuses "inf" and "nan", which strtod accepts.
    if (text.empty() || *end != '\0' || errno != 0 || ! std::isfinite (value))
        throw std::invalid_argument (what + " '" + text + "' is not a number");

    return value;
}
} // namespace

std::vector<ParameterInfo> listParameters (Instance& instance)
{
    auto& effect = instance.effectParameters();
    const auto notes = instance.controller().assertionFailures();

    int32_t count = 0;
    require (effect.GetNumberOfParameters (&count), "GetNumberOfParameters");

    std::vector<ParameterInfo> parameters;

    for (int32_t i = 0; i < count; ++i)
    {
        ParameterInfo info;
        require (effect.GetParameterIDFromIndex (i, &info.identifier), "GetParameterIDFromIndex(" + std::to_string (i) + ")");

        const auto* id = info.identifier.c_str();
        const auto about = [&] (const char* call) { return std::string (call) + "(\"" + info.identifier + "\")"; };

        info.fullIdentifier = fullIdentifierOf (info.identifier, notes);
        require (effect.GetParameterName (id, &info.name), about ("GetParameterName"));
        require (effect.GetParameterNumberOfSteps (id, &info.numSteps), about ("GetParameterNumberOfSteps"));

        auto type = AAX_eParameterType_Continuous;
        require (effect.GetParameterType (id, &type), about ("GetParameterType"));
        info.discrete = type == AAX_eParameterType_Discrete;

        AAX_CBoolean automatable = 0;
        require (effect.GetParameterIsAutomatable (id, &automatable), about ("GetParameterIsAutomatable"));
        info.automatable = automatable != 0;

        AAX_EParameterOrientation orientation = AAX_eParameterOrientation_Default;
        require (effect.GetParameterOrientation (id, &orientation), about ("GetParameterOrientation"));
        // Anything but the default orientation counts as inverted.
        info.orientationInverted = orientation != AAX_eParameterOrientation_Default;

        // Values, defaults and short names travel only under an identifier the plug-in finds.
        info.valueTravels = effect.GetParameterNormalizedValue (id, &info.value) == AAX_SUCCESS;

        // A value that cannot be read is no error, unlike the failures above: the parameter is
        // still listed, with its values at 0 and its short name empty.
        if (info.valueTravels)
        {
            require (effect.GetParameterDefaultNormalizedValue (id, &info.defaultValue), about ("GetParameterDefaultNormalizedValue"));
            require (effect.GetParameterNameOfLength (id, &info.shortName, 4), about ("GetParameterNameOfLength"));
        }

        parameters.push_back (std::move (info));
    }

    return parameters;
}

ParameterWrite parseParameterWrite (const std::string& text)
{
    // Splitting at the last "=" lets an identifier contain one: "a=b=0.5@2" writes 0.5 to "a=b" at
    // 2 seconds.
    const auto equals = text.rfind ('=');

    if (equals == std::string::npos || equals == 0)
        throw std::invalid_argument ("'" + text + "' is not ID=VALUE[@SECONDS]");

    ParameterWrite write;
    write.identifier = text.substr (0, equals);

    const auto valueAndTime = text.substr (equals + 1);
    const auto at = valueAndTime.find ('@');
    // Without an "@", `at` is npos and substr takes the whole text.
    write.value = numberFrom (valueAndTime.substr (0, at), "the value");

    if (write.value < 0.0 || write.value > 1.0)
        throw std::invalid_argument ("the value of " + write.identifier + " must lie from 0 to 1, not " + valueAndTime.substr (0, at));

    if (at != std::string::npos)
    {
        // An "@" with nothing after it is refused here, as empty text is not a number.
        write.seconds = numberFrom (valueAndTime.substr (at + 1), "the time");

        if (write.seconds < 0.0)
            throw std::invalid_argument ("the time of " + write.identifier + " must be 0 seconds or more");
    }

    return write;
}

void requireKnownIdentifiers (const std::vector<ParameterWrite>& writes, const std::vector<ParameterInfo>& parameters)
{
    // Compared with the identifier the host uses, not with `fullIdentifier`: the uncut form of a
    // cut identifier is refused.
    for (const auto& write : writes)
        if (std::none_of (parameters.begin(), parameters.end(), [&] (const ParameterInfo& p) { return p.identifier == write.identifier; }))
            throw std::invalid_argument ("the plug-in has no parameter '" + write.identifier + "'");
}

ParameterWriter::ParameterWriter (AAX_IEffectParameters& effectToUse, std::vector<ParameterWrite> writes, double sampleRate)
    : effect (effectToUse)
{
    // The time becomes the nearest sample: 0.5 seconds at 48000 Hz is sample 24000.
    for (auto& write : writes)
        pending.push_back ({ std::llround (write.seconds * sampleRate), std::move (write) });

    // A stable sort, so that of two writes to one parameter at the same sample the later one given
    // is sent last and holds.
    std::stable_sort (pending.begin(), pending.end(), [] (const Timed& a, const Timed& b) { return a.sample < b.sample; });
}

void ParameterWriter::beforeBlock (int64_t blockStart, int numSamples) noexcept
{
    // `next` lives on between calls, so each write is sent once. A write takes effect at the start
    // of its block, not at its exact sample: with 512 samples from 0, one at sample 511 goes out
    // now and one at 512 waits for the next block.
    for (; next < pending.size() && pending[next].sample < blockStart + numSamples; ++next)
        effect.SetParameterNormalizedValue (pending[next].write.identifier.c_str(), pending[next].write.value);
}

} // namespace aaxhost
