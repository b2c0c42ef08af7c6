// The real bundle in this process, as a host runs it: its window opened and closed, and its view
// object made and deleted, again and again while the same instance renders on its audio thread.
#include "HostCommands.h"

#include <Description.h>
#include <Instance.h>
#include <MidiSchedule.h>
#include <PluginView.h>
#include <Renderer.h>
#include <X11Window.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace quorvel_test;

namespace
{
constexpr double sampleRate = 48000.0;
const std::string demoMidi = QUORVEL_TEST_SOURCE_DIR "/examples/demo.mid";

/** Keeps everything rendered, for comparing two renderings sample for sample. */
struct KeptOutput final : aaxhost::RenderOutput
{
    void write (const float* const* channels, int numChannels, int numSamples) override
    {
        const auto start = audio.getNumSamples();
        audio.setSize (numChannels, start + numSamples, true, false, true);

        for (int c = 0; c < numChannels; ++c)
            audio.copyFrom (c, start, channels[c], numSamples);
    }

    juce::AudioBuffer<float> audio;
};

/** Renders the demo, with a long tail so that the rendering outlasts many windows. */
juce::AudioBuffer<float> renderDemo (aaxhost::Instance& instance)
{
    aaxhost::RenderSettings settings;
    settings.tailSeconds = 60.0;
    KeptOutput output;
    aaxhost::render (instance, aaxhost::readMidiFile (demoMidi, sampleRate), nullptr, output, settings);
    return std::move (output.audio);
}
} // namespace

TEST (EditorWhileRendering, opensAndClosesTheWindowWithoutDisturbingABlock)
{
    const ScratchFolder scratch ("editor-while-rendering");
    const PlacedFile instrument (instrumentVariant ("default"), scratch.path() / "Quorvel.so");
    const aaxhost::Bundle bundle (copyTestBundle (scratch.path() / "Quorvel.aaxplugin").string());
    const auto effect = aaxhost::describe (bundle, nullptr).description.effects.at (0);

    juce::AudioBuffer<float> expected;

    {
        aaxhost::Instance alone (bundle, effect);
        alone.initialise (sampleRate, aaxhost::RenderSettings().blockSize);
        expected = renderDemo (alone);
    }

    aaxhost::Instance instance (bundle, effect);
    instance.initialise (sampleRate, aaxhost::RenderSettings().blockSize);

    std::atomic<bool> rendering { true };
    std::atomic<int> windowsShown { 0 };

    std::thread host ([&]
    {
        const aaxhost::X11Display display;
        aaxhost::X11Window window (display, 320, 200, "Quorvel");

        while (rendering)
        {
            aaxhost::PluginView view (bundle, effect, instance);

            for (int i = 0; i < 3 && rendering; ++i)
            {
                view.open (window);
                window.handleEvents (std::chrono::milliseconds (0));
                view.close();
                ++windowsShown;
            }
        }
    });

    // The rendering starts only once the window came and went, so that the two overlap.
    while (windowsShown == 0)
        std::this_thread::yield();

    const auto shownBefore = windowsShown.load();
    const auto rendered = renderDemo (instance);
    const auto shownWhileRendering = windowsShown.load() - shownBefore;
    rendering = false;
    host.join();

    EXPECT_GT (shownWhileRendering, 0) << "no window came and went while the instance rendered";
    ASSERT_EQ (rendered.getNumSamples(), expected.getNumSamples());
    ASSERT_EQ (rendered.getNumChannels(), expected.getNumChannels());

    for (int c = 0; c < expected.getNumChannels(); ++c)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_EQ (rendered.getSample (c, i), expected.getSample (c, i)) << "channel " << c << " sample " << i;
}
