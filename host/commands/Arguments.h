// The arguments of one command: its BUNDLE operand, its flags and its options with values.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace aaxhost
{

class Arguments
{
public:
    /** Parses `arguments` (those after the command's name) of `command`, which takes the
        operands `operandNames` in that order (one BUNDLE unless given), the flags `flags` and the
        options `options` and `repeatable`, each followed by a value; the last value of an option
        given more than once counts, every value of a repeatable one. Throws UsageError for
        anything else. */
    Arguments (const std::string& command, const std::vector<std::string>& arguments,
               const std::set<std::string>& flags, const std::set<std::string>& options,
               const std::set<std::string>& repeatable = {},
               const std::vector<std::string>& operandNames = { "BUNDLE" });

    /** The first operand. */
    const std::string& bundle() const noexcept { return operands.front(); }
    /** Operand `index`, in the order of `operandNames`. */
    const std::string& operand (size_t index) const { return operands.at (index); }
    bool flag (const std::string& name) const { return flagsGiven.count (name) != 0; }

    /** The value of option `name`; throws UsageError when it was not given. */
    const std::string& required (const std::string& name) const;

    /** The value of option `name`, or `fallback` when it was not given. */
    std::string text (const std::string& name, const std::string& fallback) const;

    /** Option `name` as a number from `minimum` to `maximum`, or `fallback` when it was not
        given. Throws UsageError for anything else. */
    double number (const std::string& name, double fallback, double minimum, double maximum) const;

    /** Option `name` as a whole number from `minimum` to `maximum`, or `fallback` when it was
        not given. Throws UsageError for anything else. */
    int integer (const std::string& name, int fallback, int minimum, int maximum) const;

    /** Every value of the repeatable option `name`, in the order given. */
    std::vector<std::string> all (const std::string& name) const;

private:
    /** The value of option `name`, or null when it was not given. */
    const std::string* find (const std::string& name) const;

    std::string commandName;
    std::vector<std::string> operands;
    std::set<std::string> flagsGiven;
    std::map<std::string, std::string> values;
    std::map<std::string, std::vector<std::string>> repeatedValues;
};

} // namespace aaxhost
