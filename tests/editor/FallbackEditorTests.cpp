// The editor the processor makes when nothing is hosted, seen from inside this process.
#include "InProcessView.h"
#include "Pixels.h"
#include "ProbeBundle.h"

#include <gtest/gtest.h>

using namespace quorvel_test;
using AAXClasses::callOnMessageThread;

TEST (FallbackEditor, isTheBridgesOwn400By300Editor)
{
    InProcessInstance instance;
    // Declared after the instance, so it is destroyed first and takes the view out of its window
    // while the instance still exists.
    const ShownView shown (instance);

    auto* editor = instance.activeEditor();
    ASSERT_NE (editor, nullptr);

    callOnMessageThread ([&]
    {
        // The editor belongs to the bridge's own processor here, whereas a hosted editor belongs
        // to the hosted instance.
        EXPECT_EQ (&editor->processor, &instance.processor());
        EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (400, 300));
        EXPECT_TRUE (instance.processor().hasEditor());
    });

    EXPECT_EQ (instance.viewSize().horz, 400.0f);
    EXPECT_EQ (instance.viewSize().vert, 300.0f);
}

TEST (FallbackEditor, paintsTheMessageCentredInWhateverSizeItHas)
{
    InProcessInstance instance;

    // 260 wide is narrower than the message, which is then narrowed to fit.
    for (const auto size : { juce::Rectangle<int> (400, 300), juce::Rectangle<int> (700, 90), juce::Rectangle<int> (260, 500) })
    {
        SCOPED_TRACE (size.toString());
        // Declared outside the call so that the pixels outlive the editor, which is destroyed on
        // the message thread when the lambda ends.
        juce::Image painted;

        callOnMessageThread ([&]
        {
            // No view is shown in this test, so the editor made here belongs to the test, and it
            // can take sizes other than its own 400 x 300.
            const std::unique_ptr<juce::AudioProcessorEditor> editor (instance.processor().createEditor());
            editor->setSize (size.getWidth(), size.getHeight());
            painted = editor->createComponentSnapshot (editor->getLocalBounds());
        });

        EXPECT_TRUE (showsWhiteTextCentredOnOneLine (painted));
    }
}
