// The stem formats a host knows, and their names.
#pragma once

#include <AAX.h>

#include <array>
#include <string>

namespace aaxhost
{

/** Every stem format of AAX_EStemFormat from mono to third-order ambisonics, in its order. */
const std::array<AAX_EStemFormat, 18>& everyStemFormat() noexcept;

/** The name of a stem format, such as "stereo" or "none"; empty for a value that is none. */
std::string stemFormatName (uint32_t format);

} // namespace aaxhost
