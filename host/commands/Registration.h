// How the commands register a bundle's plug-in.
#pragma once

#include <Description.h>

#include <string>

namespace aaxhost
{

/** Registers with the command line's description host, which supports every stem format. */
DescribeResult registerWithEveryStemFormat (const Bundle& bundle);

/** Throws std::runtime_error naming the bundle and the result code when the registration failed. */
void requireRegistered (const DescribeResult& registration, const std::string& bundlePath);

/** Registers and answers the first effect; throws std::runtime_error when the registration
    failed or describes no effect. */
AAX_SEffectRecord registerFirstEffect (const Bundle& bundle, const std::string& bundlePath);

} // namespace aaxhost
