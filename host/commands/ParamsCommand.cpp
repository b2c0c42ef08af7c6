/*
 * Lists the parameters of a bundle's first effect, as text or JSON. The command initialises one
 * instance, takes the list from it, uninitialises it and only then formats the result, so both
 * formatters work on plain data and never touch the plug-in. They follow the same two conditions:
 * a full identifier is present only when the library kept a shortened one, and short name, default
 * and value appear only when the parameter's value travels.
 */
#include "Arguments.h"
#include "Commands.h"
#include "Registration.h"

#include <Parameters.h>

#include <juce_core/juce_core.h>

#include <cstdio>
#include <iostream>

namespace aaxhost
{

namespace
{
// No audio is rendered here; initialise needs a rate and a block size, and these equal the
// defaults that render documents.
constexpr double listingSampleRate = 48000.0;
constexpr int listingBlockSize = 512;

/** The identifier the plug-in registered, however much of it the library kept. */
const std::string& registeredIdentifier (const ParameterInfo& p)
{
    return p.fullIdentifier.empty() ? p.identifier : p.fullIdentifier;
}

/** A value as the host shows it: three decimals. */
std::string shown (double value)
{
    // snprintf cuts the text at 31 characters instead of writing past the buffer. 0.5 becomes
    // "0.500".
    char text[32];
    std::snprintf (text, sizeof (text), "%.3f", value);
    return text;
}

std::string quoted (const std::string& text)
{
    // Quotes inside the text are not escaped: this is for reading, while the JSON output leaves
    // escaping to JUCE.
    return "\"" + text + "\"";
}

std::string toText (const std::string& effect, const std::vector<ParameterInfo>& parameters)
{
    // Each parameter becomes one line, such as `  0  "gain"  name "Gain"  short "Gn"  default
    // 0.500  100 steps  continuous  automatable  normal orientation  value 0.500`.
    std::string text = effect + ": " + std::to_string (parameters.size()) + " parameters\n";

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const auto& p = parameters[i];
        text += "  " + std::to_string (i) + "  " + quoted (registeredIdentifier (p));

        if (! p.fullIdentifier.empty())
            text += "  kept as " + quoted (p.identifier) + " (31 bytes)";

        text += "  name " + quoted (p.name);

        if (p.valueTravels)
            text += "  short " + quoted (p.shortName) + "  default " + shown (p.defaultValue);

        text += "  " + std::to_string (p.numSteps) + " steps  " + (p.discrete ? "discrete" : "continuous")
              + "  " + (p.automatable ? "automatable" : "not automatable")
              + "  " + (p.orientationInverted ? "inverted" : "normal") + " orientation  "
              + (p.valueTravels ? "value " + shown (p.value) : std::string ("no value travels")) + "\n";
    }

    return text;
}

juce::var toJson (const std::string& effect, const std::vector<ParameterInfo>& parameters)
{
    // The strings are decoded as UTF-8 explicitly, because juce::String's plain constructor from a
    // char pointer expects ASCII.
    const auto text = [] (const std::string& s) { return juce::var (juce::String::fromUTF8 (s.c_str())); };
    juce::Array<juce::var> list;

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const auto& p = parameters[i];
        juce::DynamicObject::Ptr object (new juce::DynamicObject());
        object->setProperty ("index", (int) i);
        object->setProperty ("identifier", text (registeredIdentifier (p)));

        // The key is left out, not set to null, when the identifier was kept whole, so a reader of
        // the JSON has to test for its presence. The same goes for shortName, default and value
        // below.
        if (! p.fullIdentifier.empty())
            object->setProperty ("keptIdentifier", text (p.identifier));

        object->setProperty ("valueTravels", p.valueTravels);
        object->setProperty ("name", text (p.name));

        if (p.valueTravels)
        {
            object->setProperty ("shortName", text (p.shortName));
            // Numbers go in as doubles, without the rounding to three decimals that the text
            // listing applies.
            object->setProperty ("default", p.defaultValue);
        }

        object->setProperty ("numSteps", p.numSteps);
        object->setProperty ("type", p.discrete ? "discrete" : "continuous");
        object->setProperty ("automatable", p.automatable);
        object->setProperty ("orientation", p.orientationInverted ? "inverted" : "normal");

        if (p.valueTravels)
            object->setProperty ("value", p.value);

        // The var holds a reference to the counted object, which keeps it alive after `object`
        // leaves the scope.
        list.add (juce::var (object.get()));
    }

    juce::DynamicObject::Ptr json (new juce::DynamicObject());
    json->setProperty ("effect", text (effect));
    json->setProperty ("parameters", list);
    return juce::var (json.get());
}
} // namespace

int paramsCommand (const std::vector<std::string>& arguments)
{
    const Arguments args ("params", arguments, { "--json" }, {});
    const Bundle bundle (args.bundle());
    const auto effect = registerFirstEffect (bundle, args.bundle());

    Instance instance (bundle, effect);
    instance.initialise (listingSampleRate, listingBlockSize);
    // The list has to be taken between initialise and uninitialise.
    const auto parameters = listParameters (instance);
    instance.uninitialise();

    // The JSON string has no line break at its end, so endl adds one; the text already ends each
    // line itself and needs only the flush.
    if (args.flag ("--json"))
        std::cout << juce::JSON::toString (toJson (effect.identifier, parameters)) << std::endl;
    else
        std::cout << toText (effect.identifier, parameters) << std::flush;

    return 0;
}

} // namespace aaxhost
