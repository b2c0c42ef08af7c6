// Where an instance of the bundle finds its hosted plug-in, seen from the host program.
#include "HostCommands.h"

#include <gtest/gtest.h>

using namespace quorvel_test;

namespace
{
/** `aaxhost create` registers the plug-in, whose description loads and closes the instrument
    once, then creates and destroys one instance, which does so once more. */
std::vector<std::string> loadedByCreate (const std::string& variant)
{
    return { "open " + variant, "close " + variant, "open " + variant, "close " + variant };
}

struct Layout
{
    const char* name;
    const char* bundle;            ///< the bundle folder, inside the scratch folder
    const char* sibling;           ///< where the instrument lies beside it, or null
    bool makersCopy;               ///< whether the maker's folder holds an instrument too
    std::vector<std::string> log;  ///< which instrument was loaded and closed, and how often
};
} // namespace

TEST (BundleLocation, theSiblingComesFirstThenTheMakersFolder)
{
    const Layout layouts[] {
        { "sibling first", "Quorvel.aaxplugin", "Quorvel.so", true, loadedByCreate ("default") },
        { "maker's folder", "Quorvel.aaxplugin", nullptr, true, loadedByCreate ("noparams") },
        { "neither", "Quorvel.aaxplugin", nullptr, false, {} },
        { "dot in a parent folder", "y.z/Name", "y.so", false, loadedByCreate ("default") },
        { "other bundle name", "Other.aaxplugin", "Other.so", false, loadedByCreate ("default") },
    };

    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (layout.name);
        const ScratchFolder scratch ("location");
        const InstrumentLog log;

        const auto bundle = copyTestBundle (scratch.path() / layout.bundle);
        std::unique_ptr<PlacedFile> sibling (layout.sibling ? new PlacedFile (instrumentVariant ("default"), scratch.path() / layout.sibling) : nullptr);
        std::unique_ptr<PlacedFile> makers (layout.makersCopy ? new PlacedFile (instrumentVariant ("noparams"), testMakersCopyPath()) : nullptr);

        const auto result = runAaxhost ({ "create", (bundle / "Contents/x86_64-linux/Quorvel.so").string() });
        EXPECT_EQ (result.exitCode, 0) << result.err;
        EXPECT_EQ (log.loads(), layout.log);

        if (layout.sibling != nullptr)
        {
            EXPECT_EQ (result.err.find (testMakersCopyPath().string()), std::string::npos) << "no second attempt";
        }
    }
}

TEST (BundleLocation, aBundlePathWithoutADotGetsTheExtensionAppended)
{
    const ScratchFolder scratch ("nodot");

    if (scratch.path().string().find ('.') != std::string::npos)
        GTEST_SKIP() << "the scratch folder's own path has a dot";

    const InstrumentLog log;
    const auto bundle = copyTestBundle (scratch.path() / "QuorvelBundle");
    const PlacedFile sibling (instrumentVariant ("default"), scratch.path() / "QuorvelBundle.so");

    const auto result = runAaxhost ({ "create", (bundle / "Contents/x86_64-linux/Quorvel.so").string() });
    EXPECT_EQ (result.exitCode, 0) << result.err;
    EXPECT_EQ (log.loads(), loadedByCreate ("default"));
}

TEST (BundleLocation, aHostNamedProToolsInAnyCaseRunsThePlugin)
{
    for (const auto* hostName : { "Pro Tools", "my PRO TOOLS host", "pro tools" })
    {
        SCOPED_TRACE (hostName);
        const ScratchFolder scratch ("protools");
        const InstrumentLog log;

        const auto bundle = copyTestBundle (scratch.path() / "Quorvel.aaxplugin");
        const PlacedFile sibling (instrumentVariant ("default"), scratch.path() / "Quorvel.so");
        const auto host = scratch.path() / hostName;
        std::filesystem::copy_file (QUORVEL_TEST_AAXHOST, host);

        const auto result = runProgram (host.string(), { "create", bundle.string() });
        EXPECT_EQ (result.exitCode, 0) << result.err;
        EXPECT_EQ (log.loads(), loadedByCreate ("default"));
    }
}
