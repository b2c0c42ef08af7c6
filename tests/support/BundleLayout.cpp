/*
 * Works on real folders under roots fixed at build time. A scratch folder is emptied on
 * construction and deleted on destruction, so a bundle copied inside it goes with it.
 */
#include "BundleLayout.h"

namespace quorvel_test
{
ScratchFolder::ScratchFolder (const std::string& name)
    : folder (std::filesystem::path (QUORVEL_TEST_SCRATCH_DIR) / name)
{
    std::filesystem::remove_all (folder);
    std::filesystem::create_directories (folder);
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overload reports failure without throwing, as an exception leaving a
    // destructor would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all (folder, ignored);
}

std::filesystem::path copyTestBundle (const std::filesystem::path& bundleFolder)
{
    const auto binaryFolder = bundleFolder / "Contents" / "x86_64-linux";
    std::filesystem::create_directories (binaryFolder);
    std::filesystem::copy_file (QUORVEL_TEST_BUNDLE_BINARY, binaryFolder / "Quorvel.so",
                                std::filesystem::copy_options::overwrite_existing);
    return bundleFolder;
}

std::filesystem::path testMakersCopyPath()
{
    return std::filesystem::path (QUORVEL_TEST_MAKER_ROOT) / "Audio/Plug-Ins/VST/Corvane/Quorvel.so";
}
} // namespace quorvel_test
