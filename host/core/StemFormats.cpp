/*
 * Keeps the known stem formats and their names in one table, from which both the list of formats
 * and the name lookup are taken, so the two cannot disagree.
 */
#include "StemFormats.h"

#include <iterator>
#include <utility>

namespace aaxhost
{

namespace
{
// The order matters: the first 18 entries become the list of formats, in this order, and "none"
// must stay last to be left out of it. The assertion below checks the number of entries, not their
// order.
const std::pair<AAX_EStemFormat, const char*> namedFormats[] =
{
    { AAX_eStemFormat_Mono,       "mono" },
    { AAX_eStemFormat_Stereo,     "stereo" },
    { AAX_eStemFormat_LCR,        "LCR" },
    { AAX_eStemFormat_LCRS,       "LCRS" },
    { AAX_eStemFormat_Quad,       "quad" },
    { AAX_eStemFormat_5_0,        "5.0" },
    { AAX_eStemFormat_5_1,        "5.1" },
    { AAX_eStemFormat_6_0,        "6.0" },
    { AAX_eStemFormat_6_1,        "6.1" },
    { AAX_eStemFormat_7_0_SDDS,   "7.0 SDDS" },
    { AAX_eStemFormat_7_1_SDDS,   "7.1 SDDS" },
    { AAX_eStemFormat_7_0_DTS,    "7.0 DTS" },
    { AAX_eStemFormat_7_1_DTS,    "7.1 DTS" },
    { AAX_eStemFormat_7_0_2,      "7.0.2" },
    { AAX_eStemFormat_7_1_2,      "7.1.2" },
    { AAX_eStemFormat_Ambi_1_ACN, "first-order ambisonics (ACN)" },
    { AAX_eStemFormat_Ambi_2_ACN, "second-order ambisonics (ACN)" },
    { AAX_eStemFormat_Ambi_3_ACN, "third-order ambisonics (ACN)" },
    { AAX_eStemFormat_None,       "none" },
};

// The table lists the 18 real formats first, then "none".
static_assert (std::size (namedFormats) == 18 + 1);

std::array<AAX_EStemFormat, 18> listEveryStemFormat() noexcept
{
    std::array<AAX_EStemFormat, 18> formats {};

    for (size_t i = 0; i < formats.size(); ++i)
        formats[i] = namedFormats[i].first;

    return formats;
}
} // namespace

// The list is built on the first call, and the reference stays valid until the program ends.
const std::array<AAX_EStemFormat, 18>& everyStemFormat() noexcept
{
    static const auto formats = listEveryStemFormat();
    return formats;
}

std::string stemFormatName (uint32_t format)
{
    // Searches the whole table, so "none" has a name here although the list leaves it out.
    for (const auto& [value, name] : namedFormats)
        if (value == format)
            return name;

    return {};
}

} // namespace aaxhost
