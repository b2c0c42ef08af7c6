// A bundle loaded into the host's process: registered again and again, with instances coming and
// going, the plug-in's framework comes up and goes down each time.
#include "HostCommands.h"

#include <Description.h>
#include <Instance.h>

#include <gtest/gtest.h>

using namespace quorvel_test;

TEST (BundleLifecycle, registersRepeatedlyAndMayBeUnloadedOnceNoInstanceIsLeft)
{
    const ScratchFolder scratch ("lifecycle");
    const aaxhost::Bundle bundle (copyTestBundle (scratch.path() / "Quorvel.aaxplugin").string());

    for (int i = 0; i < 50; ++i)
        ASSERT_EQ (aaxhost::describe (bundle, nullptr).result, AAX_SUCCESS) << "registration " << i;

    const auto registration = aaxhost::describe (bundle, nullptr);
    EXPECT_EQ (bundle.canUnloadNow(), AAX_SUCCESS);

    {
        aaxhost::Instance instance (bundle, registration.description.effects.at (0));
        EXPECT_EQ (bundle.canUnloadNow(), 1) << "an instance is alive";
    }

    EXPECT_EQ (bundle.canUnloadNow(), AAX_SUCCESS);
}
