// A plug-in's description as readable text.
#pragma once

#include <AAX_Registration.h>

#include <string>

namespace aaxhost
{

/** Every value the description registered, one per line, followed by the calls it made. */
std::string toText (const AAX_SPluginDescription& description);

} // namespace aaxhost
