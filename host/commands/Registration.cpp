/*
 * Runs a bundle's registration and turns its outcome into either a usable effect or an exception.
 * registerWithEveryStemFormat only reports the result code, so that describe can print a partial
 * description before it calls requireRegistered.
 */
#include "Registration.h"

#include <DescriptionHost.h>
#include <Labels.h>

#include <stdexcept>
#include <utility>

namespace aaxhost
{

DescribeResult registerWithEveryStemFormat (const Bundle& bundle)
{
    DescriptionHost host (StemFormatFeature::everyFormatSupported());
    return describe (bundle, &host);
}

void requireRegistered (const DescribeResult& registration, const std::string& bundlePath)
{
    if (registration.result != AAX_SUCCESS)
        throw std::runtime_error ("registration of " + bundlePath + " failed with result " + resultText (registration.result));
}

AAX_SEffectRecord registerFirstEffect (const Bundle& bundle, const std::string& bundlePath)
{
    auto registration = registerWithEveryStemFormat (bundle);
    // Checked before the effects, so a failed registration is reported with its result code and
    // not as a missing effect.
    requireRegistered (registration, bundlePath);

    if (registration.description.effects.empty())
        throw std::runtime_error (bundlePath + " registers no effect");

    return std::move (registration.description.effects.front());
}

} // namespace aaxhost
