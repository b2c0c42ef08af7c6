// A bundle registered on several threads at once while further threads ask for its effect and
// create instances of it: every call succeeds, and the effects the bundle keeps stay whole.
#include "HostCommands.h"

#include <Description.h>
#include <Instance.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace quorvel_test;

namespace
{
constexpr int registeringThreads = 3;
constexpr int rounds = 8;

/** Runs `work` on a thread of its own; a failure or an exception adds to `failures`. */
std::thread worker (std::atomic<int>& failures, std::function<bool()> work)
{
    return std::thread ([&failures, work]
    {
        try
        {
            for (int round = 0; round < rounds; ++round)
                if (! work())
                    ++failures;
        }
        catch (...)
        {
            ++failures;
        }
    });
}
} // namespace

TEST (ConcurrentRegistration, registrationsAndInstancesOnSeveralThreadsAtOnceAllSucceed)
{
    const ScratchFolder scratch ("concurrent-registration");
    const auto bundleFolder = copyTestBundle (scratch.path() / "Quorvel.aaxplugin");
    const PlacedFile instrument (instrumentVariant ("default"), scratch.path() / "Quorvel.so");
    const aaxhost::Bundle bundle (bundleFolder.string());

    const auto first = aaxhost::describe (bundle, nullptr);
    ASSERT_EQ (first.result, AAX_SUCCESS);
    ASSERT_EQ (first.description.effects.size(), 1u);
    const auto& effect = first.description.effects.front();

    std::atomic<int> failures { 0 };
    std::vector<std::thread> threads;

    for (int i = 0; i < registeringThreads; ++i)
    {
        threads.push_back (worker (failures, [&]
        {
            const auto registration = aaxhost::describe (bundle, nullptr);
            return registration.result == AAX_SUCCESS && registration.description.effects.size() == 1
                   && registration.description.effects.front().identifier == effect.identifier;
        }));
    }

    threads.push_back (worker (failures, [&]
    {
        AAX_SEffectRecord record;
        return bundle.registerComponent (0, &record) == AAX_SUCCESS && record.identifier == effect.identifier
               && record.procs.size() == effect.procs.size();
    }));

    threads.push_back (worker (failures, [&]
    {
        aaxhost::Instance instance (bundle, effect);
        instance.initialise (48000.0, 256);
        return instance.isInitialised();
    }));

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (failures.load(), 0);
    EXPECT_EQ (bundle.canUnloadNow(), AAX_SUCCESS);
}
