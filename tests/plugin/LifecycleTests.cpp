// Where the processor finds the hosted plug-in, and that it loads and closes it exactly once.
#include "ProbeBundle.h"

#include <gtest/gtest.h>

#include <thread>

using namespace quorvel_test;

namespace
{
// Puts plug-in files at the sibling path and at the maker's path, creates a processor and reads
// from the instrument's log which file was opened or closed. The two places get different variants
// where it matters, so the name in the log tells which one was used.
const std::vector<std::string> loadedOnce (const std::string& variant) { return { "open " + variant }; }
} // namespace

TEST (Lifecycle, theSiblingIsLoadedAndTheMakersCopyNotTried)
{
    const InstrumentLog log;
    // The log must hold "open noeditor" and nothing else; an attempt on the maker's copy that
    // succeeded would add "open default".
    const PlacedFile sibling (instrumentVariant ("noeditor"), siblingPath());
    const PlacedFile makers (instrumentVariant ("default"), makersCopyPath());

    const auto processor = makeProcessor();
    EXPECT_EQ (log.loads(), loadedOnce ("noeditor"));
}

TEST (Lifecycle, theMakersCopyIsLoadedWhenNoSiblingLoads)
{
    for (const auto* sibling : { "", "bad-empty.so", "bad-text.so", "bad-noentry.so", "bad-nullentry.so" })
    {
        SCOPED_TRACE (*sibling ? sibling : "no sibling");
        const InstrumentLog log;
        // Null when there is no sibling. It lasts for one round, so one broken file does not stay
        // for the next.
        std::unique_ptr<PlacedFile> broken (*sibling ? new PlacedFile (fixtureFile (sibling), siblingPath()) : nullptr);
        const PlacedFile makers (instrumentVariant ("noparams"), makersCopyPath());

        const auto processor = makeProcessor();
        EXPECT_EQ (log.loads(), loadedOnce ("noparams"));
    }
}

TEST (Lifecycle, brokenBundlesLeaveTheProcessorNotHosting)
{
    for (const auto* broken : { "bad-empty.so", "bad-text.so", "bad-noentry.so", "bad-nullentry.so" })
    {
        SCOPED_TRACE (broken);
        const PlacedFile sibling (fixtureFile (broken), siblingPath());
        // The same broken file stands at both places, so the fallback has nothing to load either.
        const PlacedFile makers (fixtureFile (broken), makersCopyPath());

        const auto processor = makeProcessor();
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        EXPECT_EQ (processor->getNumParameters(), 0);
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    }
}

TEST (Lifecycle, destructionOnAnotherThreadReturnsOnceTheHostedPluginIsClosed)
{
    const InstrumentLog log;
    const HostedVariant hosted ("default");

    std::thread host ([&log]
    {
        auto processor = makeProcessor();
        // A failed ASSERT leaves only this lambda, so the thread still ends and can be joined.
        ASSERT_EQ (log.loads(), loadedOnce ("default"));
        // The log is read directly after the reset, so the close must have been logged by the time
        // the destructor returns.
        processor.reset();
        EXPECT_EQ (log.loads(), (std::vector<std::string> { "open default", "close default" }));
    });

    host.join();
}
