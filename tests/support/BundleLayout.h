// Lays out copies of the test build of the plug-in bundle in folders of a test's own, with or
// without a hosted plug-in beside them.
#pragma once

#include <filesystem>
#include <string>

namespace quorvel_test
{
/** A fresh, empty folder for one test, removed again with the object. */
class ScratchFolder
{
public:
    explicit ScratchFolder (const std::string& name);
    ~ScratchFolder();

    ScratchFolder (const ScratchFolder&) = delete;
    ScratchFolder& operator= (const ScratchFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return folder; }

private:
    std::filesystem::path folder;
};

/** Copies the test bundle's shared object to `bundleFolder`/Contents/x86_64-linux/Quorvel.so and
    answers the bundle folder. */
std::filesystem::path copyTestBundle (const std::filesystem::path& bundleFolder);

/** Where the test bundle looks for the maker's copy of the hosted plug-in. */
std::filesystem::path testMakersCopyPath();
} // namespace quorvel_test
