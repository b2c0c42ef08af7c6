// The stem formats the wrapper describes and how they map to the framework's channel sets.
#pragma once

#include <AAX.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace AAXClasses
{
/** Every stem format the wrapper can describe, from mono to third-order ambisonics, in the
    order it tries them. */
extern const std::array<AAX_EStemFormat, 18> aaxFormats;

/** The channel set of `format`; the disabled set for a format outside the table. */
juce::AudioChannelSet channelSetFromStemFormat (AAX_EStemFormat format);
} // namespace AAXClasses
