// Rendering a MIDI file through the bridge, compared with the instrument hosted directly.
#include "HostCommands.h"

#include <Description.h>
#include <DescriptionHost.h>
#include <Instance.h>
#include <MidiSchedule.h>
#include <Renderer.h>
#include <WavFiles.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

using namespace quorvel_test;

namespace
{
constexpr double sampleRate = 48000.0;
const std::string demoMidi = QUORVEL_TEST_SOURCE_DIR "/examples/demo.mid";

/** A scratch folder with a copy of the bundle, and the instrument beside it when asked. */
struct BridgeLayout
{
    // The instrument is held by pointer so that a layout can do without one; null means that
    // nothing was placed beside the bundle.
    BridgeLayout (const std::string& name, bool withInstrument)
        : scratch (name),
          bundle (copyTestBundle (scratch.path() / "Quorvel.aaxplugin")),
          instrument (withInstrument ? new PlacedFile (instrumentVariant ("default"), scratch.path() / "Quorvel.so") : nullptr)
    {
    }

    juce::AudioBuffer<float> render (std::vector<std::string> options) const
    {
        // Each call writes the same out.wav, so a second rendering replaces the first. The samples
        // are read into memory before returning and do not depend on the file afterwards.
        const auto out = (scratch.path() / "out.wav").string();
        std::vector<std::string> arguments { "render", bundle.string(), "--midi", demoMidi, "--out", out };
        arguments.insert (arguments.end(), options.begin(), options.end());

        const auto result = runAaxhost (arguments);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_EQ (result.exitCode, 0) << result.err;
        return aaxhost::readWav (out).samples;
    }

    // Must stay the first member: the other two are built from its path, and members are built in
    // the order of their declaration. Destruction runs backwards, so the instrument's file goes
    // before the folder that holds it.
    ScratchFolder scratch;
    std::filesystem::path bundle;
    std::unique_ptr<PlacedFile> instrument;
};

/** Half a second of stereo input whose every sample tells its channel and position apart. */
juce::AudioBuffer<float> sentinelInput()
{
    juce::AudioBuffer<float> input (2, 24000);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < input.getNumSamples(); ++i)
            input.setSample (c, i, (c == 0 ? 0.25f : -0.5f) + float (i) / 65536.0f);

    return input;
}

// Compares the first `length` samples exactly. `expected` may be shorter and then counts as
// silence from its end on; `actual` may have more channels, which are not looked at. A fatal
// failure leaves this helper but not the test that called it.
void expectSameSamples (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected, int length)
{
    ASSERT_GE (actual.getNumSamples(), length);
    ASSERT_GE (actual.getNumChannels(), expected.getNumChannels());

    for (int c = 0; c < expected.getNumChannels(); ++c)
        for (int i = 0; i < length; ++i)
            ASSERT_EQ (actual.getSample (c, i), i < expected.getNumSamples() ? expected.getSample (c, i) : 0.0f)
                << "channel " << c << " sample " << i;
}

/** Renders the demo through the instrument hosted directly by the framework, in blocks of
    `blockSize`, with each event at the same sample as the bridge delivers it. */
juce::AudioBuffer<float> renderDirectly (int blockSize, int length)
{
    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::VSTPluginFormat());

    juce::PluginDescription description;
    description.pluginFormatName = "VST";
    description.fileOrIdentifier = instrumentVariant ("default").string();

    juce::String error;
    auto instrument = formats.createPluginInstance (description, sampleRate, blockSize, error);
    EXPECT_NE (instrument, nullptr) << error;

    // The failure is already recorded above; returning an empty buffer keeps the code below from
    // using a null instrument.
    if (instrument == nullptr)
        return {};

    instrument->prepareToPlay (sampleRate, blockSize);

    // The schedule comes from the reader in the host's own library, so both renderings share one
    // conversion from ticks to samples and a difference points at the bridge.
    const auto schedule = aaxhost::readMidiFile (demoMidi, sampleRate);
    // The cursor lives outside the loop and keeps its place from block to block, so an event is
    // delivered once.
    aaxhost::MidiSchedule::Cursor events (schedule);
    juce::AudioBuffer<float> output (2, length), block (2, blockSize);

    for (int start = 0; start < length; start += blockSize)
    {
        const auto n = std::min (blockSize, length - start);
        // Refers to the memory of `block` without copying it. The last view is shorter when the
        // length is no multiple of the block size: 1000 samples in blocks of 256 end with one of
        // 232.
        juce::AudioBuffer<float> view (block.getArrayOfWritePointers(), 2, n);
        // `block` still holds the previous block's output, which the instrument would otherwise
        // receive as its input.
        view.clear();

        juce::MidiBuffer midi;
        // Takes the events before the end of this block and makes their positions relative to its
        // start: an event at sample 300, in blocks of 256, goes into the second block at offset
        // 44.
        for (; events.next() != nullptr && events.next()->sample < start + n; events.advance())
            midi.addEvent (events.next()->data.data(), (int) events.next()->length, (int) (events.next()->sample - start));

        instrument->processBlock (view, midi);

        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, start, view, c, 0, n);
    }

    return output;
}
} // namespace

TEST (Render, throughTheBridgeEqualsTheInstrumentHostedDirectly)
{
    for (const int blockSize : { 256, 1024 })
    {
        SCOPED_TRACE (blockSize);
        const BridgeLayout bridge ("render-equal", true);
        const auto bridged = bridge.render ({ "--block", std::to_string (blockSize) });
        // Two silent renderings would also be equal, so the bridged one has to be audible before
        // the comparison means anything.
        ASSERT_GT (bridged.getMagnitude (0, 0, bridged.getNumSamples()), 0.01f);

        // The bridged rendering sets the length, and the block size is the same on both sides so
        // that the instrument is called with the same division of time.
        const auto direct = renderDirectly (blockSize, bridged.getNumSamples());
        expectSameSamples (bridged, direct, bridged.getNumSamples());
    }
}

TEST (Render, withoutTheInstrumentOrWithBypassTheInputComesOutUnchanged)
{
    for (const bool withInstrument : { false, true })
    {
        SCOPED_TRACE (withInstrument ? "bypassed instrument" : "no instrument");
        const BridgeLayout bridge ("render-through", withInstrument);
        const auto inputPath = (bridge.scratch.path() / "in.wav").string();
        const auto input = sentinelInput();
        aaxhost::writeFloatWav (inputPath, input, sampleRate);

        std::vector<std::string> options { "--input", inputPath };
        if (withInstrument)
            options.emplace_back ("--bypass");

        const auto output = bridge.render (options);
        // The length is the output's, so whatever it holds after the 24000 input samples must be
        // zero.
        expectSameSamples (output, input, output.getNumSamples());
    }
}

TEST (Render, aBlockLargerThanTheLastPreparationPreparesOnceMore)
{
    const InstrumentLog log;
    const BridgeLayout bridge ("render-large", true);
    bridge.render ({ "--block", "2048" });

    // Blocks of 2048 exceed the 1024 the instrument was first prepared for. A count of one means
    // that the following blocks, being no larger, did not prepare it again.
    EXPECT_EQ (log.linesStartingWith ("blocksize 2048").size(), 1u);
    EXPECT_EQ (log.linesStartingWith ("blocksize 1024").size(), 1u) << "the first preparation";
}

TEST (Render, nothingReachesTheMidiOutputNode)
{
    const BridgeLayout bridge ("render-midi-out", true);
    // Hosts the bundle inside the test process, unlike the tests above, because the count of
    // posted packets is read from the instance itself.
    const aaxhost::Bundle bundle (bridge.bundle.string());
    const auto registration = aaxhost::describe (bundle, nullptr);
    ASSERT_EQ (registration.result, AAX_SUCCESS);

    aaxhost::Instance instance (bundle, registration.description.effects.at (0));
    instance.initialise (sampleRate, 512);

    /** Keeps the loudest sample of the output. */
    struct PeakOutput final : aaxhost::RenderOutput
    {
        void write (const float* const* channels, int numChannels, int numSamples) override
        {
            for (int c = 0; c < numChannels; ++c)
                peak = std::max (peak, juce::FloatVectorOperations::findMaximum (channels[c], numSamples));
        }

        float peak = 0.0f;
    } output;

    const auto schedule = aaxhost::readMidiFile (demoMidi, sampleRate);
    aaxhost::render (instance, schedule, nullptr, output, aaxhost::RenderSettings {});

    // Without this a rendering in which no note arrived would also post no packets and pass.
    EXPECT_GT (output.peak, 0.01f) << "the instrument played and sent MIDI";
    EXPECT_EQ (instance.postedMidiPackets(), 0u);
}
