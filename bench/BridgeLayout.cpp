/*
 * Builds the folder from two copied binaries and removes it again when the object goes.
 */
#include "BridgeLayout.h"

namespace quorvel_bench
{

BridgeLayout::BridgeLayout (const std::filesystem::path& folder, const std::filesystem::path& bundleBinaryToCopy,
                            const std::filesystem::path& instrumentToCopy)
    : root (folder)
{
    namespace fs = std::filesystem;

    // Leftovers must go first, because copy_file fails on a target that already exists.
    fs::remove_all (root);
    fs::create_directories (bundleBinary().parent_path());
    fs::copy_file (bundleBinaryToCopy, bundleBinary());
    fs::copy_file (instrumentToCopy, instrument());
}

BridgeLayout::~BridgeLayout()
{
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all (root, ignored);
}

} // namespace quorvel_bench
