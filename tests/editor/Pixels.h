// Reading what a window or an editor showed, pixel by pixel.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace quorvel_test
{
/** The framework's default window background, on which the fallback editor writes. */
inline const juce::Colour fallbackBackground { 0xff323e44 };

/** The colour the test instrument fills its editor window with. */
inline const juce::Colour instrumentColour { 0xff2e8b57 };

/** Whether `image` shows text as the fallback editor writes it: every pixel either the fallback
    background or a blend of it with white, pure white among them, and the text's pixels forming
    one line whose box is centred in the image. */
testing::AssertionResult showsWhiteTextCentredOnOneLine (const juce::Image& image);

/** The share of `image`'s pixels that are exactly `colour`, from 0 to 1. */
double shareOfColour (const juce::Image& image, juce::Colour colour);

/** Reads a PNG file; an invalid image when it cannot be read. */
juce::Image readPng (const std::filesystem::path& file);
} // namespace quorvel_test

namespace juce
{
/** Lets test failures show rectangles as "x y width height". */
inline void PrintTo (const Rectangle<int>& rectangle, std::ostream* stream) { *stream << rectangle.toString(); }
} // namespace juce
