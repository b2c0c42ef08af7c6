/*
 * Opens a file only after its type is known, so that each way of failing gets its own message.
 */
#include "FilePath.h"

#include <filesystem>
#include <stdexcept>

namespace aaxhost
{

std::unique_ptr<juce::FileInputStream> openToRead (const std::string& path, const std::string& kind)
{
    const auto file = fileAt (path);
    const auto cannot = "cannot read " + kind + " " + path + ": ";

    std::error_code error;
    // With an error code `status` does not throw; if the type cannot be determined, the error's
    // message is reported below.
    const auto type = std::filesystem::status (file.getFullPathName().toStdString(), error).type();

    if (type == std::filesystem::file_type::not_found)
        throw std::runtime_error (cannot + "there is no such file");

    if (type == std::filesystem::file_type::directory)
        throw std::runtime_error (cannot + "it is a folder");

    // A pipe or a device could block or never end.
    if (type != std::filesystem::file_type::regular)
        throw std::runtime_error (cannot + (error ? error.message() : "it is not a regular file"));

    auto stream = std::make_unique<juce::FileInputStream> (file);

    // A regular file can still refuse to open, for example for lack of permission.
    if (! stream->openedOk())
        throw std::runtime_error (cannot + stream->getStatus().getErrorMessage().toStdString());

    return stream;
}

} // namespace aaxhost
