// A command-line path as a JUCE file.
#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace aaxhost
{

/** `path`, absolute or relative to the working directory, as juce::File wants it: absolute. */
inline juce::File fileAt (const std::string& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str()));
}

} // namespace aaxhost
