// A plug-in's description as JSON.
#pragma once

#include <AAX_Registration.h>

#include <string>

namespace aaxhost
{

/** The values `toText` shows, as a JSON object: numbers as numbers, and codes, stem formats
    and versions also as strings. */
std::string toJson (const AAX_SPluginDescription& description);

} // namespace aaxhost
