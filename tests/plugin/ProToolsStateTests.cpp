// The processor's waiting state. This program's file name contains "Pro Tools", so the host
// detection takes it for Pro Tools: a hosting processor waits for its first state block, which
// only ends the waiting.
#include "ProbeBundle.h"
#include "StateBlocks.h"

#include <gtest/gtest.h>

using namespace quorvel_test;

namespace
{
const auto session = makeBlock (0, 4, { { "Session", valueWords ({ 0.125f, 0.25f, 0.375f, 1.0f }) } });
} // namespace

TEST (ProToolsState, theFirstRestoreOnlyEndsTheWaitingAndTheSecondApplies)
{
    const InstrumentLog log;
    const HostedVariant hosted ("default");
    const auto processor = makeProcessor();
    const auto selections = log.linesStartingWith ("program").size();

    // A save while waiting is a normal save.
    const auto fresh = save (*processor);
    EXPECT_EQ (SavedBlock (fresh).words[0], valueWords ({ 0.5f, 0.5f, 0.5f, 0.5f }));

    restore (*processor, session);
    EXPECT_TRUE (log.linesStartingWith ("setchunk").empty());
    EXPECT_EQ (log.linesStartingWith ("program").size(), selections);
    EXPECT_EQ (save (*processor), fresh);

    restore (*processor, session);
    EXPECT_EQ (log.linesStartingWith ("setchunk").size(), 1u);
    EXPECT_EQ (SavedBlock (save (*processor)).words[0], valueWords ({ 0.125f, 0.25f, 0.375f, 1.0f }));
    EXPECT_EQ (SavedBlock (save (*processor)).names[0], "Session");
}

TEST (ProToolsState, anyFirstBlockEndsTheWaiting)
{
    const HostedVariant hosted ("default");
    const struct { const char* name; const void* data; int length; } firstBlocks[] {
        { "empty", session.data(), 0 },
        { "null", nullptr, 160 },
        { "header cut short", session.data(), 9 },
    };

    for (const auto& first : firstBlocks)
    {
        SCOPED_TRACE (first.name);
        const auto processor = makeProcessor();
        processor->setStateInformation (first.data, first.length);
        restore (*processor, session);
        EXPECT_EQ (SavedBlock (save (*processor)).names[0], "Session");
    }
}

TEST (ProToolsState, withoutHostedPluginNothingWaits)
{
    const auto processor = makeProcessor();
    restore (*processor, session);
    EXPECT_EQ (save (*processor).getSize(), session.size());
}
