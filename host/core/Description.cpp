/*
 * Runs a bundle's registration and returns its result together with the description, even on
 * failure.
 */
#include "Description.h"

namespace aaxhost
{

DescribeResult describe (const Bundle& bundle, AAX_IDescriptionHost* descriptionHost)
{
    DescribeResult described;
    described.result = bundle.registerPlugin (descriptionHost, &described.description);
    return described;
}

} // namespace aaxhost
