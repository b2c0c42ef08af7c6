// A bundle with the instrument beside it, laid out in a folder of the benchmark's own.
#pragma once

#include <filesystem>

namespace quorvel_bench
{

/** Copies the bundle's shared object to `folder`/Quorvel.aaxplugin/Contents/x86_64-linux/Quorvel.so
    and the instrument to `folder`/Quorvel.so, where the bundle looks for its hosted plug-in;
    removes the folder again on destruction. */
class BridgeLayout
{
public:
    BridgeLayout (const std::filesystem::path& folder, const std::filesystem::path& bundleBinary,
                  const std::filesystem::path& instrumentToCopy);
    ~BridgeLayout();

    BridgeLayout (const BridgeLayout&) = delete;
    BridgeLayout& operator= (const BridgeLayout&) = delete;

    std::filesystem::path bundle() const { return root / "Quorvel.aaxplugin"; }
    std::filesystem::path bundleBinary() const { return bundle() / "Contents" / "x86_64-linux" / "Quorvel.so"; }
    /** The copy of the instrument that the bundle hosts. */
    std::filesystem::path instrument() const { return root / "Quorvel.so"; }

private:
    std::filesystem::path root;
};

} // namespace quorvel_bench
