/*
 * Sorts the words of one command line into flags, option values, repeated values and operands, in
 * a single pass made by the constructor. The lookups afterwards only read those containers, so an
 * Arguments object does not change once it is built. Unknown options, missing values and a wrong
 * operand count are therefore reported at construction, but a malformed or out-of-range number
 * only when a command asks for it through number or integer. Each error is a UsageError that
 * starts with the command's name.
 */
#include "Arguments.h"

#include "UsageError.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace aaxhost
{

namespace
{
/** `value` as a person writes it: 0, 86400, 0.5. */
std::string shortText (double value)
{
    // Stream formatting drops trailing zeros, where std::to_string would turn 0.5 into 0.500000.
    std::ostringstream text;
    text << value;
    return text.str();
}
} // namespace

Arguments::Arguments (const std::string& command, const std::vector<std::string>& arguments,
                      const std::set<std::string>& flags, const std::set<std::string>& options,
                      const std::set<std::string>& repeatable, const std::vector<std::string>& operandNames)
    : commandName (command)
{
    // The index also advances inside the loop when an option takes the next word as its value.
    // That word is never tested as an option itself, so `--tail -1` stores "-1" and leaves it to
    // number to reject it.
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        // Names match as whole words: `--rate=48000` equals no declared name and ends as an
        // unknown option.
        if (flags.count (argument) != 0)
        {
            flagsGiven.insert (argument);
        }
        else if (options.count (argument) != 0 || repeatable.count (argument) != 0)
        {
            // An empty value names no file and no number: it would read as the option left out.
            if (i + 1 == arguments.size() || arguments[i + 1].empty())
                throw UsageError (command + ": " + argument + " needs a value");

            // The check above guarantees that a next word exists, so the increment stays in range.
            // Assignment lets the last value win: `--rate 44100 --rate 48000` leaves 48000.
            if (repeatable.count (argument) != 0)
                repeatedValues[argument].push_back (arguments[++i]);
            else
                values[argument] = arguments[++i];
        }
        else if (argument.size() > 1 && argument[0] == '-')
        {
            // A lone "-" is too short to get here and counts as an operand.
            throw UsageError (command + ": unknown option " + argument);
        }
        else
        {
            operands.push_back (argument);
        }
    }

    // The number of operands given is also the index of the first missing name: with BUNDLE and
    // OUT expected and one operand given, index 1 names OUT. Passing both checks makes the counts
    // equal, which bundle() relies on when it takes the front.
    if (operands.size() < operandNames.size())
        throw UsageError (command + ": missing " + operandNames[operands.size()]);

    if (operands.size() > operandNames.size())
        throw UsageError (command + ": unexpected argument " + operands[operandNames.size()]);
}

const std::string* Arguments::find (const std::string& name) const
{
    // The pointer leads into the map and lives as long as this object. Repeatable options are kept
    // apart and are not found here.
    const auto found = values.find (name);
    return found == values.end() ? nullptr : &found->second;
}

const std::string& Arguments::required (const std::string& name) const
{
    if (const auto* value = find (name))
        return *value;

    throw UsageError (commandName + ": " + name + " is required");
}

std::string Arguments::text (const std::string& name, const std::string& fallback) const
{
    const auto* value = find (name);
    return value == nullptr ? fallback : *value;
}

double Arguments::number (const std::string& name, double fallback, double minimum, double maximum) const
{
    const auto* given = find (name);

    // The fallback skips the range check, so a caller can pass one outside it, as editor does with
    // infinity for no time limit.
    if (given == nullptr)
        return fallback;

    const auto& value = *given;
    char* end = nullptr;
    // strtod sets errno on overflow but never clears it, so a value left by an earlier call would
    // reject a good number.
    errno = 0;
    // `end` stops at the first character that is not part of the number: for "12x" it points at
    // the x, and the check for the terminator fails.
    const auto parsed = std::strtod (value.c_str(), &end);

    // NaN fails both comparisons, so it is out of range too.
    if (value.empty() || *end != '\0' || errno != 0 || ! (parsed >= minimum && parsed <= maximum))
        throw UsageError (commandName + ": " + name + " needs a number from " + shortText (minimum)
                          + " to " + shortText (maximum) + ", not '" + value + "'");

    return parsed;
}

int Arguments::integer (const std::string& name, int fallback, int minimum, int maximum) const
{
    const auto* given = find (name);

    if (given == nullptr)
        return fallback;

    const auto& value = *given;
    char* end = nullptr;
    errno = 0;
    const auto parsed = std::strtol (value.c_str(), &end, 10);

    // The range is compared as long, before the conversion to int, so a value too big for int is
    // refused instead of wrapped.
    if (value.empty() || *end != '\0' || errno != 0 || parsed < minimum || parsed > maximum)
        throw UsageError (commandName + ": " + name + " needs a whole number from " + std::to_string (minimum)
                          + " to " + std::to_string (maximum) + ", not '" + value + "'");

    return int (parsed);
}

std::vector<std::string> Arguments::all (const std::string& name) const
{
    const auto found = repeatedValues.find (name);
    return found == repeatedValues.end() ? std::vector<std::string>() : found->second;
}

} // namespace aaxhost
