// The editor the processor hands to the wrapper's view when it hosts the test instrument, seen
// from inside this process: whose window it is, its size, and its life in the host's window.
#include "CapturedStandardError.h"
#include "InProcessView.h"
#include "Pixels.h"
#include "ProbeBundle.h"

#include <Subprocess.h>

#include <gtest/gtest.h>

using namespace quorvel_test;
using AAXClasses::callOnMessageThread;

namespace
{
// The view's size is in floats and is cut to whole pixels, so 320.0 x 200.0 compares equal to the
// integer bounds of an editor or a screenshot.
juce::Rectangle<int> sizeOf (const AAX_Point& size)         { return { (int) size.horz, (int) size.vert }; }
juce::Rectangle<int> sizeOf (const juce::Image& image)      { return image.getBounds(); }
} // namespace

TEST (HostedEditor, isTheHostedInstancesOwnWindowMadeNonResizable)
{
    // Declared before the instance and the shown view, so the variant stays in place until both
    // are gone.
    const HostedVariant hosted ("default");
    InProcessInstance instance;
    const ShownView shown (instance);

    auto* editor = instance.activeEditor();
    ASSERT_NE (editor, nullptr);

    callOnMessageThread ([&]
    {
        auto& bridge = instance.processor();
        // The cast only succeeds when the editor's processor is a plug-in instance, which shows
        // that the window comes from the hosted plug-in and not from the bridge.
        const auto* hostedInstance = dynamic_cast<juce::AudioPluginInstance*> (&editor->processor);

        ASSERT_NE (hostedInstance, nullptr);
        EXPECT_NE (&editor->processor, &bridge);
        EXPECT_EQ (hostedInstance->getPluginDescription().pluginFormatName, "VST");
        EXPECT_EQ (hostedInstance->getActiveEditor(), editor) << "the window is the hosted instance's editor";
        EXPECT_FALSE (editor->isResizable());
        // The call hands back the window already on show, so the pointer is only compared.
        // Wrapping it in a unique_ptr, as the fallback test does with its own editor, would delete
        // the window under the view.
        EXPECT_EQ (bridge.createEditor(), editor) << "a second createEditor while the window exists";
        EXPECT_TRUE (bridge.hasEditor());
    });
}

TEST (HostedEditor, closingTheWindowClosesTheHostedViewAndOpeningItAgainMakesANewOne)
{
    const InstrumentLog log;
    const HostedVariant hosted ("default");
    InProcessInstance instance;
    // Capturing starts after the instance is made, so only what is written while the windows open
    // and close is counted.
    const CapturedStandardError standardError;

    for (int i = 0; i < 2; ++i)
    {
        // Each pass ends by destroying this object, which detaches the view from its window. Two
        // passes over one instance therefore have to log open, close, open, close, with no second
        // open before the first close.
        const ShownView shown (instance);
        EXPECT_NE (instance.activeEditor(), nullptr);
    }

    EXPECT_EQ (instance.activeEditor(), nullptr) << "the record of the editor lapses with it";
    EXPECT_EQ (log.linesStartingWith ("editor "), (std::vector<std::string> { "editor open default", "editor close default",
                                                                              "editor open default", "editor close default" }));
    EXPECT_EQ (countLinesStartingWith (standardError.text(), "Closing VST UI: Quorvel"), 2) << standardError.text();
}

TEST (HostedEditor, takesTheSizeTheHostedViewOpensWith)
{
    struct Case
    {
        const char* variant;
        juce::Rectangle<int> size;
    };

    for (const auto& [variant, size] : { Case { "default", { 320, 200 } }, Case { "rect10", { 32, 32 } },
                                         Case { "zerowidth", { 250, 150 } }, Case { "norect", { 250, 150 } } })
    {
        SCOPED_TRACE (variant);
        const HostedVariant hosted (variant);
        InProcessInstance instance;
        ShownView shown (instance);

        // The size has to agree at each stage: what the view reports, what the editor measures,
        // what the host window holds and what the screen shows. A mismatch at one of them tells
        // where the size was lost.
        EXPECT_EQ (sizeOf (instance.viewSize()), size);
        EXPECT_EQ (instance.activeEditorBounds(), size);
        EXPECT_EQ (sizeOf (shown.hostWindow().size()), size) << "the host was asked for the size";
        EXPECT_EQ (sizeOf (shown.hostWindow().screenshot()), size) << "the host's window has it";
    }
}

TEST (HostedEditor, aSizeTheHostedPluginAsksForIsAskedOfTheHostAndARefusedOneUndone)
{
    struct Case
    {
        // Decides how the host window answers a size request, while `size` is what should hold on
        // both sides afterwards.
        aaxhost::X11Window::SizeRequests answer;
        juce::Rectangle<int> size;
    };

    // The instrument opens at 320 x 200 and asks for 480 x 360.
    for (const auto& [answer, size] : { Case { aaxhost::X11Window::SizeRequests::accept, { 480, 360 } },
                                        Case { aaxhost::X11Window::SizeRequests::refuse, { 320, 200 } } })
    {
        SCOPED_TRACE (answer == aaxhost::X11Window::SizeRequests::accept ? "accepted" : "refused");
        const HostedVariant hosted ("resizing");
        InProcessInstance instance;
        ShownView shown (instance, answer);

        const auto requests = shown.hostWindow().sizeRequests();
        // Checked first, since front() on an empty list is undefined.
        ASSERT_FALSE (requests.empty());
        // The first request is 480 x 360 whichever way the host answers. Only the sizes after it
        // differ: 480 x 360 when accepted, and back to 320 x 200 when refused, for the view, the
        // editor and the screen alike.
        EXPECT_EQ (sizeOf (requests.front()), juce::Rectangle<int> (480, 360));
        EXPECT_EQ (sizeOf (instance.viewSize()), size);
        EXPECT_EQ (instance.activeEditorBounds(), size);
        EXPECT_EQ (sizeOf (shown.hostWindow().screenshot()), size);
    }
}

TEST (HostedEditor, aHostedPluginWithoutAnEditorGivesNoEditorAndAnEmptyView)
{
    const HostedVariant hosted ("noeditor");
    InProcessInstance instance;
    const ShownView shown (instance);

    EXPECT_EQ (instance.activeEditor(), nullptr);
    // A default rectangle is 0 x 0, so the view reports no area at all rather than the fallback
    // editor's 400 x 300.
    EXPECT_EQ (sizeOf (instance.viewSize()), juce::Rectangle<int>());

    callOnMessageThread ([&]
    {
        EXPECT_EQ (instance.processor().createEditor(), nullptr);
        // hasEditor() stays true even though createEditor() has just returned null, so a caller
        // has to test the pointer and cannot rely on this answer.
        EXPECT_TRUE (instance.processor().hasEditor());
    });
}
