#include "Arguments.h"

#include "UsageError.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace aaxhost
{

Arguments::Arguments (const std::string& command, const std::vector<std::string>& arguments,
                      const std::set<std::string>& flags, const std::set<std::string>& options,
                      const std::set<std::string>& repeatable, const std::vector<std::string>& operandNames)
    : commandName (command)
{
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        if (flags.count (argument) != 0)
        {
            flagsGiven.insert (argument);
        }
        else if (options.count (argument) != 0 || repeatable.count (argument) != 0)
        {
            if (i + 1 == arguments.size())
                throw UsageError (command + ": " + argument + " needs a value");

            if (repeatable.count (argument) != 0)
                repeatedValues[argument].push_back (arguments[++i]);
            else
                values[argument] = arguments[++i];
        }
        else if (argument.size() > 1 && argument[0] == '-')
        {
            throw UsageError (command + ": unknown option " + argument);
        }
        else
        {
            operands.push_back (argument);
        }
    }

    if (operands.size() < operandNames.size())
        throw UsageError (command + ": missing " + operandNames[operands.size()]);

    if (operands.size() > operandNames.size())
        throw UsageError (command + ": unexpected argument " + operands[operandNames.size()]);
}

const std::string* Arguments::find (const std::string& name) const
{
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

double Arguments::number (const std::string& name, double fallback, Range range) const
{
    const auto* given = find (name);

    if (given == nullptr)
        return fallback;

    const auto& value = *given;
    char* end = nullptr;
    errno = 0;
    const auto parsed = std::strtod (value.c_str(), &end);

    const auto inRange = range == Range::positive ? parsed > 0.0 : parsed >= 0.0;

    if (value.empty() || *end != '\0' || errno != 0 || ! std::isfinite (parsed) || ! inRange)
        throw UsageError (commandName + ": " + name + " needs " + (range == Range::positive ? "a positive number" : "a number of 0 or more")
                          + ", not '" + value + "'");

    return parsed;
}

int Arguments::integer (const std::string& name, int fallback, int minimum) const
{
    const auto* given = find (name);

    if (given == nullptr)
        return fallback;

    const auto& value = *given;
    char* end = nullptr;
    errno = 0;
    const auto parsed = std::strtol (value.c_str(), &end, 10);

    if (value.empty() || *end != '\0' || errno != 0 || parsed < minimum || parsed > INT_MAX)
        throw UsageError (commandName + ": " + name + " needs a whole number of at least " + std::to_string (minimum)
                          + ", not '" + value + "'");

    return int (parsed);
}

std::vector<std::string> Arguments::all (const std::string& name) const
{
    const auto found = repeatedValues.find (name);
    return found == repeatedValues.end() ? std::vector<std::string>() : found->second;
}

} // namespace aaxhost
