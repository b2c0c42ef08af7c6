/*
 * Judges screenshots and editor snapshots by their pixels, so that tests need no reference images.
 * The text check scans the image once, rejecting any colour that is not a blend of background and
 * white, and gathers the box and the rows of the remaining pixels. Only then does it judge line
 * count, height and centring from what it gathered.
 */
#include "Pixels.h"

#include <cmath>

namespace quorvel_test
{
namespace
{
/** How far `pixel` lies from the background towards white, per channel. */
std::array<float, 3> whiteness (juce::Colour pixel)
{
    const auto towardsWhite = [] (juce::uint8 value, juce::uint8 background)
    {
        // 0 is the background and 1 is white: red 152 over the background's 50 gives 102 / 205,
        // about 0.5. The bytes are subtracted as ints, so a channel darker than the background
        // comes out negative instead of wrapping round.
        return float (value - background) / float (255 - background);
    };

    return { towardsWhite (pixel.getRed(), fallbackBackground.getRed()),
             towardsWhite (pixel.getGreen(), fallbackBackground.getGreen()),
             towardsWhite (pixel.getBlue(), fallbackBackground.getBlue()) };
}

std::string describe (juce::Colour colour)
{
    return colour.toDisplayString (false).toStdString();
}
} // namespace

testing::AssertionResult showsWhiteTextCentredOnOneLine (const juce::Image& image)
{
    const auto width = image.getWidth(), height = image.getHeight();
    juce::Rectangle<int> ink;
    std::vector<bool> rowHasInk ((size_t) height, false);
    int whitePixels = 0;

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);

            if (pixel.getARGB() == fallbackBackground.getARGB())
                continue;

            // A half blend such as (152, 158, 161) gives about 0.5 in all three channels and
            // passes. Pure red gives 1 for red but about -0.32 for green, and fails.
            const auto [r, g, b] = whiteness (pixel);

            // Text antialiased onto the background blends every channel alike.
            if (std::min ({ r, g, b }) < -0.02f || std::max ({ r, g, b }) > 1.02f
                || std::max ({ r, g, b }) - std::min ({ r, g, b }) > 0.1f)
                return testing::AssertionFailure() << "pixel " << x << ", " << y << " is " << describe (pixel)
                                                   << ", neither the background nor white text on it";

            whitePixels += pixel.getARGB() == 0xffffffff ? 1 : 0;
            ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
            rowHasInk[(size_t) y] = true;
        }
    }

    // An empty or invalid image ends here too, since the loops above never ran.
    if (whitePixels == 0)
        return testing::AssertionFailure() << "no pixel is white";

    for (int y = ink.getY(); y < ink.getBottom(); ++y)
        if (! rowHasInk[(size_t) y])
            return testing::AssertionFailure() << "row " << y << " has no text: more than one line";

    if (ink.getHeight() > 20)
        return testing::AssertionFailure() << "the text is " << ink.getHeight() << " pixels high, more than one line at height 15";

    // The box of the drawn text, not of the font's line, so a pixel or two off the exact middle.
    const auto offCentreX = std::abs (ink.getX() + ink.getRight() - width) / 2.0;
    const auto offCentreY = std::abs (ink.getY() + ink.getBottom() - height) / 2.0;

    // Left edge plus right edge less the width is the difference of the two margins. A box from
    // 100 to 304 in a width of 400 gives 4, halved to 2.0, which is within the limit.
    if (offCentreX > 3.0 || offCentreY > 3.0)
        return testing::AssertionFailure() << "the text's box " << ink.toString() << " is not centred in " << width << " x " << height;

    return testing::AssertionSuccess();
}

double shareOfColour (const juce::Image& image, juce::Colour colour)
{
    int matching = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            matching += image.getPixelAt (x, y).getARGB() == colour.getARGB() ? 1 : 0;

    // An image without pixels yields 0.0 rather than a division by zero.
    const auto pixels = image.getWidth() * image.getHeight();
    return pixels > 0 ? double (matching) / pixels : 0.0;
}

juce::Image readPng (const std::filesystem::path& file)
{
    return juce::ImageFileFormat::loadFrom (juce::File (file.string()));
}
} // namespace quorvel_test
