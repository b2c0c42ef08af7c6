// Everything that may run at once on one instance, at once, for a while: audio blocks in which
// the automating instrument reports edits, display updates and delay changes, its own thread's
// reports, the host's parameter writes and reads, the host resetting the instance's private
// data, two host threads saving the instance's state (one restoring it again), and the host's
// own thread writing out the automation log. Built with ThreadSanitizer,
// which reports any unsynchronised access; the run must also end, so nothing deadlocks.
#include <AutomationLog.h>
#include <BundleLayout.h>
#include <Description.h>
#include <FixtureFiles.h>
#include <Instance.h>
#include <InstanceState.h>

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <sstream>
#include <thread>

using namespace quorvel_test;

namespace
{
constexpr auto runTime = std::chrono::seconds (3);
constexpr int blockSize = 256;

const char* const identifiers[] { "0001 Gain", "0002 Tone", "0003 Decay", "0004 Pan", "MasterBypassID" };

/** A MIDI control change on channel 16: a command of the automating instrument. */
AAX_CMidiPacket command (uint8_t controller, uint8_t value)
{
    return { 0, 3, { 0xbf, controller, value, 0 }, 0 };
}

/** Runs `work` with a count of its rounds on a thread of its own until `stop` is set. */
std::thread repeatedly (const std::atomic<bool>& stop, std::function<void (int)> work)
{
    return std::thread ([&stop, work = std::move (work)]
    {
        for (int round = 0; ! stop.load(); ++round)
            work (round);
    });
}
} // namespace

TEST (ThreadStress, blocksReportsHostCallsFieldResetsAndStateRunTogether)
{
    const ScratchFolder scratch ("thread-stress");
    const auto bundlePath = copyTestBundle (scratch.path() / "Quorvel.aaxplugin");
    const PlacedFile instrument (instrumentVariant ("automating"), scratch.path() / "Quorvel.so");

    const aaxhost::Bundle bundle (bundlePath.string());
    const auto registration = aaxhost::describe (bundle, nullptr);
    ASSERT_EQ (registration.result, AAX_SUCCESS);
    const auto& effect = registration.description.effects.at (0);

    aaxhost::Instance instance (bundle, effect);
    aaxhost::AutomationLog log (instance);
    instance.initialise (48000.0, blockSize);
    auto& parameters = instance.effectParameters();

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::vector<std::thread> threads;

    // The audio thread: every block the instrument edits a parameter inside its processing and
    // asks its own thread for another edit; now and then it asks for a display update or
    // changes its delay, and a note plays.
    threads.push_back (repeatedly (stop, [&] (int round)
    {
        std::vector<AAX_CMidiPacket> packets { command (20, 0), command (30, uint8_t (32 + round % 64)), command (21, 0),
                                               command (52, uint8_t (round % 96)) };

        if (round % 50 == 0)
            packets.push_back (command (50, 0));

        if (round % 20 == 0)
            packets.push_back (command (51, uint8_t (round / 20 % 2)));

        if (round % 8 == 0)
            packets.push_back ({ 0, 3, { uint8_t (round % 16 == 0 ? 0x90 : 0x80), 60, 100, 0 }, 0 });

        std::vector<float> left (blockSize), right (blockSize);
        float* outputs[] { left.data(), right.data() };

        instance.transport().moveTo (int64_t (round) * blockSize, true);
        log.beforeBlock();
        instance.process (nullptr, outputs, blockSize, packets.data(), uint32_t (packets.size()), false);
        blocks.store (round + 1);
    }));

    // A host thread writing and reading parameters, the bypass parameter among them.
    threads.push_back (repeatedly (stop, [&] (int round)
    {
        const auto* id = identifiers[round % 5];
        const auto value = double (round % 11) / 10.0;
        double read = 0.0;
        int32_t changes = 0;
        std::string name;

        if (round % 3 == 0)
            parameters.SetParameterNormalizedRelative (id, 0.05);
        else
            parameters.SetParameterNormalizedValue (id, id == identifiers[4] ? 0.0 : value);

        parameters.GetParameterNormalizedValue (id, &read);
        parameters.GetParameterName (id, &name);
        parameters.GetParameterNameOfLength (id, &name, 4);
        parameters.GetNumberOfChanges (&changes);
    }));

    // A host thread resetting the instance's private-data fields into blocks of its own.
    threads.push_back (repeatedly (stop, [&] (int)
    {
        for (const auto& field : effect.components.at (0).fields)
        {
            if (field.kind != AAX_SFieldRecord::Kind::PrivateData)
                continue;

            std::vector<std::max_align_t> block (field.size / sizeof (std::max_align_t) + 1);
            parameters.ResetFieldData (field.index, block.data(), field.size);
        }
    }));

    // Two host threads taking the instance's chunks, as a host saving a project does; one
    // hands them back again, as a host opening it does.
    for (const bool restores : { true, false })
    {
        threads.push_back (repeatedly (stop, [&parameters, restores] (int)
        {
            const auto state = aaxhost::takeInstanceState (parameters);

            if (restores)
                aaxhost::restoreInstanceState (parameters, state);
        }));
    }

    // The host's own thread writing out what reached it.
    std::ostringstream written;
    size_t linesWritten = 0;
    const auto writeOut = [&]
    {
        log.writeTo (written);
        const auto text = written.str();
        linesWritten += size_t (std::count (text.begin(), text.end(), '\n'));
        written.str ({});
    };

    threads.push_back (repeatedly (stop, [&] (int)
    {
        log.poll();
        writeOut();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }));

    std::this_thread::sleep_for (runTime);
    stop.store (true);

    for (auto& thread : threads)
        thread.join();

    instance.uninitialise();
    writeOut();

    EXPECT_GT (blocks.load(), 0);
    EXPECT_GT (linesWritten, size_t (blocks.load())) << "reports reached the host";
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
