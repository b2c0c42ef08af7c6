// The VST 2.4 interface as JUCE's VST2 hosting includes it, taken from Debian's fst headers with
// two records given their original sizes.
//
// fst declares VstSpeakerArrangement with a flexible speaker array and a VstPinProperties
// without its reserved tail. JUCE allocates a speaker arrangement with eight speakers inline and
// hands the plug-in a pin-properties record on its stack, both sized by these declarations, so
// fst's shorter records make JUCE overrun the heap when it sets a plug-in's speakers and let a
// plug-in write past the record it was given. fst's records are renamed out of the way, and the
// original records are declared with fst's member layout and their full sizes.
#pragma once

#define VstSpeakerArrangement fstFlexibleSpeakerArrangement
#define VstPinProperties fstShortPinProperties
#include <pluginterfaces/fst/aeffectx.h>
#undef VstSpeakerArrangement
#undef VstPinProperties

struct VstSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
};

struct VstPinProperties
{
    char label[64];
    int flags;
    int arrangementType;
    char shortLabel[8];
    char future[48];
};

static_assert (sizeof (VstSpeakerProperties) == 112, "fst's speaker record has the original size");
static_assert (__builtin_offsetof (VstSpeakerArrangement, speakers) == __builtin_offsetof (fstFlexibleSpeakerArrangement, speakers),
               "speakers start where fst puts them");
static_assert (sizeof (VstSpeakerArrangement) == 8 + 8 * 112, "eight speakers inline");
static_assert (__builtin_offsetof (VstPinProperties, shortLabel) == __builtin_offsetof (fstShortPinProperties, shortLabel),
               "pin members stay where fst puts them");
static_assert (sizeof (VstPinProperties) == 128, "pin properties with their reserved tail");
