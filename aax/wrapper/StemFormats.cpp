/*
 * Lists the stem formats to try and translates a single one into the framework's channel set. List
 * and switch are independent, so a format added to the list also needs a case in the switch, or it
 * comes out as the disabled set.
 */
#include "StemFormats.h"

namespace AAXClasses
{
// The header's declaration repeats the count of 18, and the two must change together. One entry
// too few would still compile and leave a zero-valued format at the end.
const std::array<AAX_EStemFormat, 18> aaxFormats {
    AAX_eStemFormat_Mono,     AAX_eStemFormat_Stereo,   AAX_eStemFormat_LCR,      AAX_eStemFormat_LCRS,
    AAX_eStemFormat_Quad,     AAX_eStemFormat_5_0,      AAX_eStemFormat_5_1,      AAX_eStemFormat_6_0,
    AAX_eStemFormat_6_1,      AAX_eStemFormat_7_0_SDDS, AAX_eStemFormat_7_1_SDDS, AAX_eStemFormat_7_0_DTS,
    AAX_eStemFormat_7_1_DTS,  AAX_eStemFormat_7_0_2,    AAX_eStemFormat_7_1_2,    AAX_eStemFormat_Ambi_1_ACN,
    AAX_eStemFormat_Ambi_2_ACN, AAX_eStemFormat_Ambi_3_ACN
};

juce::AudioChannelSet channelSetFromStemFormat (AAX_EStemFormat format)
{
    using Set = juce::AudioChannelSet;

    switch (format)
    {
        case AAX_eStemFormat_Mono:       return Set::mono();
        case AAX_eStemFormat_Stereo:     return Set::stereo();
        case AAX_eStemFormat_LCR:        return Set::createLCR();
        case AAX_eStemFormat_LCRS:       return Set::createLCRS();
        case AAX_eStemFormat_Quad:       return Set::quadraphonic();
        case AAX_eStemFormat_5_0:        return Set::create5point0();
        case AAX_eStemFormat_5_1:        return Set::create5point1();
        case AAX_eStemFormat_6_0:        return Set::create6point0();
        case AAX_eStemFormat_6_1:        return Set::create6point1();
        case AAX_eStemFormat_7_0_SDDS:   return Set::create7point0SDDS();
        case AAX_eStemFormat_7_1_SDDS:   return Set::create7point1SDDS();
        case AAX_eStemFormat_7_0_DTS:    return Set::create7point0();
        case AAX_eStemFormat_7_1_DTS:    return Set::create7point1();
        case AAX_eStemFormat_7_0_2:      return Set::create7point0point2();
        case AAX_eStemFormat_7_1_2:      return Set::create7point1point2();
        // The argument is the ambisonic order, and order n has (n + 1) squared channels: 4, 9 and
        // 16 for these three.
        case AAX_eStemFormat_Ambi_1_ACN: return Set::ambisonic (1);
        case AAX_eStemFormat_Ambi_2_ACN: return Set::ambisonic (2);
        case AAX_eStemFormat_Ambi_3_ACN: return Set::ambisonic (3);
        case AAX_eStemFormat_None:       break;
    }

    // Reached by the None format and, as the switch has no default, by a value that has no case.
    return Set::disabled();
}
} // namespace AAXClasses
