// Edits in the hosted instrument reaching the host: the automating instrument reports gestures,
// values, display updates and delay changes, inside its processing and from its own thread, and
// the processor and the wrapper pass them on to the host's automation delegate.
#include "ProbeBundle.h"
#include "WrapperInstance.h"

#include <MidiNode.h>
#include <PluginProcessor.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>
#include <tuple>

using namespace quorvel_test;

namespace
{
/** What the host's automation side was told, and what the processor held for the parameter at
    that moment. */
struct Call
{
    std::string what, parameter;
    double value = 0.0;
    double heldByProcessor = -1.0;
    std::thread::id thread;
};

class RecordingDelegate final : public AAX_IAutomationDelegate
{
public:
    void watch (const AAXClasses::JuceAAX_Processor& instanceToWatch) { instance = &instanceToWatch; }

    AAX_Result TouchParameter (AAX_CParamID identifier) override                 { return record ("touch", identifier, 0.0); }
    AAX_Result ReleaseParameter (AAX_CParamID identifier) override               { return record ("release", identifier, 0.0); }
    AAX_Result PostSetValueRequest (AAX_CParamID identifier, double value) override { return record ("value", identifier, value); }

    std::vector<Call> calls() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return recorded;
    }

    /** Waits until `count` calls have come, for ten seconds at most. */
    bool waitFor (size_t count) const
    {
        std::unique_lock<std::mutex> lock (mutex);
        return arrived.wait_for (lock, std::chrono::seconds (10), [&] { return recorded.size() >= count; });
    }

private:
    AAX_Result record (const char* what, AAX_CParamID identifier, double value)
    {
        double held = -1.0;

        if (instance != nullptr)
            instance->GetParameterNormalizedValue (identifier, &held);

        {
            const std::lock_guard<std::mutex> lock (mutex);
            recorded.push_back ({ what, identifier, value, held, std::this_thread::get_id() });
        }

        arrived.notify_all();
        return AAX_SUCCESS;
    }

    const AAXClasses::JuceAAX_Processor* instance = nullptr;
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::vector<Call> recorded;
};

/** A command of the automating instrument: a control change on MIDI channel 16. */
struct Command
{
    int controller, value;
};

constexpr int blockSize = 64;

/** One block through the wrapper, as the host's process procedure runs it, with `commands`. */
void process (AAXClasses::JuceAAX_Processor& instance, const std::vector<Command>& commands)
{
    std::vector<AAX_CMidiPacket> packets;

    for (const auto& c : commands)
    {
        AAX_CMidiPacket packet;
        packet.mLength = 3;
        packet.mData[0] = 0xbf;
        packet.mData[1] = (uint8_t) c.controller;
        packet.mData[2] = (uint8_t) c.value;
        packets.push_back (packet);
    }

    aaxhost::MidiNode node;
    node.setPackets (packets.data(), (uint32_t) packets.size());

    std::vector<float> silence (blockSize), left (blockSize), right (blockSize);
    const float* inputs[] { silence.data(), silence.data() };
    float* outputs[] { left.data(), right.data() };

    const juce::ScopedLock lock (instance.getPluginInstance().getCallbackLock());
    instance.process (inputs, outputs, blockSize, false, &node);
}

/** The same block handed to the processor itself, as when no host holds the instance initialised. */
void processUninitialised (juce::AudioProcessor& processor, const std::vector<Command>& commands)
{
    juce::MidiBuffer midi;

    for (const auto& c : commands)
        midi.addEvent (juce::MidiMessage::controllerEvent (16, c.controller, c.value), 0);

    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    processor.processBlock (buffer, midi);
}

/** Returns once the message thread has handled everything posted to it before. */
void waitForTheMessageThread()
{
    juce::WaitableEvent handled;
    juce::MessageManager::callAsync ([&handled] { handled.signal(); });
    ASSERT_TRUE (handled.wait (10000));
}

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
float held (const juce::AudioProcessor& processor, int index)
{
    return const_cast<juce::AudioProcessor&> (processor).getParameter (index);
}
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

int32_t changesOf (const AAXClasses::JuceAAX_Processor& instance)
{
    int32_t changes = -1;
    EXPECT_EQ (instance.GetNumberOfChanges (&changes), AAX_SUCCESS);
    return changes;
}

/** The instrument's log lines about parameter `index`. */
std::vector<std::string> instrumentCallsOn (const InstrumentLog& log, int index)
{
    std::vector<std::string> calls;

    for (const auto& line : log.linesStartingWith (""))
    {
        std::istringstream words (line);
        std::string call;
        int i = -1;
        words >> call >> i;

        if (i == index)
            calls.push_back (line);
    }

    return calls;
}

/** An instance hosting the automating instrument, initialised with a recording delegate. */
struct Automating
{
    Automating() : hosted ("automating"), instance (&delegate) {}

    HostedVariant hosted;
    RecordingDelegate delegate;
    InitialisedInstance instance;
};
} // namespace

TEST (Listener, aValueReportReachesTheProcessorFirstAndTheHostSecond)
{
    Automating automating;
    ASSERT_TRUE (automating.instance.initialised);
    automating.delegate.watch (*automating.instance.instance);
    const auto& processor = automating.instance->getPluginInstance();

    // value(80) is 0.75. The instrument reports it without taking it: the processor writes it
    // back before the host hears of it.
    process (*automating.instance.instance, { { 40, 80 } });
    ASSERT_EQ (automating.delegate.calls().size(), 1u);
    const auto call = automating.delegate.calls().front();
    EXPECT_EQ (call.what, "value");
    EXPECT_EQ (call.parameter, "0001 Gain");
    EXPECT_EQ (call.value, 0.75);
    EXPECT_EQ (call.heldByProcessor, 0.75);
    EXPECT_EQ (held (processor, 0), 0.75f);
}

TEST (Listener, aReportOfTheHeldValueWritesNothingAndStillReachesTheHost)
{
    Automating automating;
    ASSERT_TRUE (automating.instance.initialised);

    // value(48) is 0.25; the instrument takes it itself and then reports it.
    const InstrumentLog log;
    process (*automating.instance.instance, { { 30, 48 } });

    ASSERT_EQ (automating.delegate.calls().size(), 1u);
    EXPECT_EQ (automating.delegate.calls().back().parameter, "0001 Gain");
    EXPECT_EQ (automating.delegate.calls().back().value, 0.25);
    EXPECT_EQ (instrumentCallsOn (log, 0), (std::vector<std::string> { "get 0 automating", "get 0 automating" }))
        << "the processor's and the wrapper's reads, and no write";
}

TEST (Listener, aValueOutsideZeroToOnePassesUnchanged)
{
    Automating automating;
    ASSERT_TRUE (automating.instance.initialised);

    // value(112) is 1.25 and value(0) is -0.5; the instrument keeps what it takes within 0 to 1,
    // so the processor hands the reported value back.
    for (const auto& [command, value, written] : { std::tuple { Command { 31, 112 }, 1.25, "set 1 1.25 automating" },
                                                   std::tuple { Command { 41, 0 }, -0.5, "set 1 -0.5 automating" } })
    {
        SCOPED_TRACE (value);
        const InstrumentLog log;
        const auto before = automating.delegate.calls().size();
        process (*automating.instance.instance, { command });

        const auto calls = automating.delegate.calls();
        ASSERT_EQ (calls.size(), before + 1);
        EXPECT_EQ (calls.back().parameter, "0002 Tone");
        EXPECT_EQ (calls.back().value, value);

        const auto instrumentCalls = instrumentCallsOn (log, 1);
        EXPECT_NE (std::find (instrumentCalls.begin(), instrumentCalls.end(), written), instrumentCalls.end());
    }
}

TEST (Listener, reportsForIndicesAtOrAboveTheCountGiveNoCall)
{
    Automating automating;
    ASSERT_TRUE (automating.instance.initialised);

    const InstrumentLog log;
    process (*automating.instance.instance, { { 34, 64 }, { 44, 64 }, { 47, 64 }, { 20, 4 }, { 21, 100 }, { 22, 5 } });

    EXPECT_TRUE (automating.delegate.calls().empty());
    EXPECT_TRUE (log.linesStartingWith ("set").empty());
    EXPECT_TRUE (log.linesStartingWith ("get").empty());
}

TEST (Listener, gesturesPassAsTheyCome)
{
    Automating automating;
    ASSERT_TRUE (automating.instance.initialised);

    // An end without a begin, then two begins in a row.
    process (*automating.instance.instance, { { 21, 2 }, { 20, 3 }, { 20, 3 } });

    std::vector<std::pair<std::string, std::string>> gestures;

    for (const auto& call : automating.delegate.calls())
        gestures.emplace_back (call.what, call.parameter);

    EXPECT_EQ (gestures, (std::vector<std::pair<std::string, std::string>> { { "release", "0003 Decay" }, { "touch", "0004 Pan" },
                                                                            { "touch", "0004 Pan" } }));
}

TEST (Listener, aDisplayUpdateRaisesTheChangeCountOnceAndRenamesNothing)
{
    Automating automating;
    ASSERT_TRUE (automating.instance.initialised);
    auto& instance = *automating.instance.instance;

    const auto namesOf = [&]
    {
        std::vector<std::string> names;

        for (const auto* id : { "0001 Gain", "0002 Tone", "0003 Decay", "0004 Pan", "MasterBypassID" })
        {
            std::string name;
            EXPECT_EQ (instance.GetParameterName (id, &name), AAX_SUCCESS);
            names.push_back (name);
        }

        return names;
    };

    const auto namesBefore = namesOf();
    const auto changesBefore = changesOf (instance);

    // The instrument gives every parameter a name that begins with "-", then asks for a display
    // update, which the framework delivers on the message thread.
    process (instance, { { 50, 0 } });
    waitForTheMessageThread();

    EXPECT_EQ (changesOf (instance), changesBefore + 1);
    EXPECT_EQ (namesOf(), namesBefore);
    EXPECT_FALSE (dynamic_cast<const KestromAudioProcessor&> (instance.getPluginInstance()).isParameterNameValid (0))
        << "the hosted names did change";
    EXPECT_TRUE (automating.delegate.calls().empty());
}

TEST (Listener, aChangeOfInitialDelayTellsTheHostALatencyOf0Once)
{
    Automating automating;
    ASSERT_TRUE (automating.instance.initialised);
    auto& instance = *automating.instance.instance;
    const auto& controller = automating.instance.controller;

    const auto reportsBefore = controller.latencyReports();
    const auto changesBefore = changesOf (instance);

    process (instance, { { 51, 64 } });

    EXPECT_EQ (controller.latencyReports(), reportsBefore + 1);
    EXPECT_EQ (controller.latency(), 0);
    EXPECT_EQ (changesOf (instance), changesBefore + 1);

    // The same delay again is no change.
    process (instance, { { 51, 64 } });
    EXPECT_EQ (controller.latencyReports(), reportsBefore + 1);
}

TEST (Listener, reportsFromTheInstrumentsOwnThreadReachTheHost)
{
    Automating automating;
    ASSERT_TRUE (automating.instance.initialised);

    process (*automating.instance.instance, { { 52, 48 } });
    ASSERT_TRUE (automating.delegate.waitFor (3));

    const auto calls = automating.delegate.calls();
    EXPECT_EQ (calls[0].what, "touch");
    EXPECT_EQ (calls[1].what, "value");
    EXPECT_EQ (calls[1].value, 0.25);
    EXPECT_EQ (calls[2].what, "release");

    for (const auto& call : calls)
    {
        EXPECT_EQ (call.parameter, "0002 Tone");
        EXPECT_NE (call.thread, std::this_thread::get_id());
    }
}

TEST (Listener, reportsBeforeInitialisationAndAfterUninitialisationChangeNothingAtTheHost)
{
    const HostedVariant hosted ("automating");
    RecordingDelegate delegate;
    aaxhost::Controller controller (AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo);
    controller.setAutomationDelegate (&delegate);
    auto instance = makeInstance();
    auto& processor = instance->getPluginInstance();

    // Before: the processor writes the value back, and the rest goes no further.
    processUninitialised (processor, { { 20, 0 }, { 40, 80 }, { 21, 0 }, { 50, 0 }, { 51, 32 } });
    waitForTheMessageThread();
    EXPECT_EQ (held (processor, 0), 0.75f);

    ASSERT_EQ (instance->Initialize (&controller), AAX_SUCCESS);
    EXPECT_EQ (changesOf (*instance), 0);
    EXPECT_EQ (controller.latencyReports(), 1u) << "only the preparation's";

    ASSERT_EQ (instance->Uninitialize(), AAX_SUCCESS);

    // After: nothing reaches the host, and nothing breaks, whichever thread reports.
    processUninitialised (processor, { { 20, 1 }, { 40, 16 }, { 21, 1 }, { 50, 0 }, { 51, 48 }, { 52, 96 } });
    waitForTheMessageThread();
    EXPECT_EQ (controller.latencyReports(), 1u);

    instance.reset();
    EXPECT_TRUE (delegate.calls().empty());
}
