// Registering a bundle's plug-in: what its description says.
#pragma once

#include "Bundle.h"

namespace aaxhost
{

struct DescribeResult
{
    AAX_Result result = AAX_SUCCESS;        ///< what ACFRegisterPlugin answered
    AAX_SPluginDescription description;     ///< what was recorded, up to a failure
};

/** Registers the bundle's plug-in with `descriptionHost` (may be null). The registration also
    decides which effects the bundle's class factory makes afterwards. */
DescribeResult describe (const Bundle& bundle, AAX_IDescriptionHost* descriptionHost);

} // namespace aaxhost
