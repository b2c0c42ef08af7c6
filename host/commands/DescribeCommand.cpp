/*
 * Registers the bundle, prints the recorded description as text or JSON, and only then turns a
 * failed registration into an exception.
 */
#include "Arguments.h"
#include "Commands.h"
#include "Registration.h"

#include <DescriptionJson.h>
#include <DescriptionText.h>

#include <iostream>

namespace aaxhost
{

int describeCommand (const std::vector<std::string>& arguments)
{
    const Arguments args ("describe", arguments, { "--json" }, {});
    const Bundle bundle (args.bundle());
    const auto registration = registerWithEveryStemFormat (bundle);

    // What was recorded is shown even when the registration failed part-way.
    const auto& description = registration.description;
    std::cout << (args.flag ("--json") ? toJson (description) : toText (description)) << std::flush;

    // Throws on a failed result, so it has to stay behind the printing.
    requireRegistered (registration, args.bundle());
    return 0;
}

} // namespace aaxhost
