// This test program lies inside a bundle layout, so the plug-in code it runs looks for its hosted
// plug-in beside that bundle and in a maker's folder of the test's own.
#pragma once

#include "FixtureFiles.h"

#include <AAXProcessorFactory.h>

namespace quorvel_test
{
inline std::filesystem::path siblingPath()     { return QUORVEL_TEST_PROBE_SIBLING; }
inline std::filesystem::path makersCopyPath()  { return std::filesystem::path (QUORVEL_TEST_PROBE_MAKER_ROOT) / "Audio/Plug-Ins/VST/Corvane/Quorvel.so"; }

/** The instrument variant placed beside the bundle for the fixture's lifetime, with its XML
    parameter description when it has one. */
struct HostedVariant
{
    explicit HostedVariant (const std::string& variant)
        : placed (instrumentVariant (variant), siblingPath()),
          description (placedDescription (variant))
    {
    }

    static std::unique_ptr<PlacedFile> placedDescription (const std::string& variant)
    {
        const auto source = std::filesystem::path (instrumentVariant (variant)).replace_extension (".vstxml");
        return std::filesystem::exists (source)
                 ? std::make_unique<PlacedFile> (source, std::filesystem::path (siblingPath()).replace_extension (".vstxml"))
                 : nullptr;
    }

    PlacedFile placed;
    std::unique_ptr<PlacedFile> description;
};

inline std::unique_ptr<juce::AudioProcessor> makeProcessor() { return AAXClasses::createAAXProcessor(); }
} // namespace quorvel_test
