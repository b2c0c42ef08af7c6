// Command-line paths as JUCE files, and opening them to read.
#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string>

namespace aaxhost
{

/** `path`, absolute or relative to the working directory, as juce::File wants it: absolute. */
inline juce::File fileAt (const std::string& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str()));
}

/** Opens the regular file at `path`. Throws std::runtime_error "cannot read `kind` `path`: ..."
    saying why when there is no such file, it is a folder, a pipe or a device, or it cannot be
    opened. */
std::unique_ptr<juce::FileInputStream> openToRead (const std::string& path, const std::string& kind);

} // namespace aaxhost
