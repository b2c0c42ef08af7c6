/*
 * Registers the bundle and takes its first effect through construction and destruction, without
 * calling initialise.
 */
#include "Arguments.h"
#include "Commands.h"
#include "Registration.h"

#include <Instance.h>

#include <iostream>

namespace aaxhost
{

int createCommand (const std::vector<std::string>& arguments)
{
    const Arguments args ("create", arguments, {}, {});
    const Bundle bundle (args.bundle());
    const auto effect = registerFirstEffect (bundle, args.bundle());

    {
        // The inner scope destroys the instance before the message below says so, and while the
        // bundle still exists.
        const Instance instance (bundle, effect);
    }

    std::cout << "created and destroyed one instance of " << effect.identifier << std::endl;
    return 0;
}

} // namespace aaxhost
