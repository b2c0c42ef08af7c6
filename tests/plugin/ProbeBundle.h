// This test program lies inside a bundle layout, so the plug-in code it runs looks for its hosted
// plug-in beside that bundle and in a maker's folder of the test's own.
#pragma once

#include "FixtureFiles.h"

#include <AAXProcessorFactory.h>

namespace quorvel_test
{
inline std::filesystem::path siblingPath()     { return QUORVEL_TEST_PROBE_SIBLING; }
inline std::filesystem::path makersCopyPath()  { return std::filesystem::path (QUORVEL_TEST_PROBE_MAKER_ROOT) / "Audio/Plug-Ins/VST/Corvane/Quorvel.so"; }

/** The instrument variant placed beside the bundle for the fixture's lifetime. */
struct HostedVariant
{
    explicit HostedVariant (const std::string& variant) : placed (instrumentVariant (variant), siblingPath()) {}
    PlacedFile placed;
};

inline std::unique_ptr<juce::AudioProcessor> makeProcessor() { return AAXClasses::createAAXProcessor(); }
} // namespace quorvel_test
