// The plug-in's code in this process as the wrapper runs it for one instance, with its view
// object shown in a window of the host's, for tests that look inside the processor and editors.
#pragma once

#include <Controller.h>
#include <JuceAAX_GUI.h>
#include <JuceAAX_Processor.h>
#include <MessageThread.h>
#include <X11Window.h>

#include <memory>

namespace quorvel_test
{
/** The wrapper's two objects of one instance, made and initialised as a host does. */
class InProcessInstance
{
public:
    InProcessInstance()
        : effect (static_cast<AAXClasses::JuceAAX_Processor*> (AAXClasses::JuceAAX_Processor::Create())),
          view (static_cast<AAX_IEffectGUI*> (AAXClasses::JuceAAX_GUI::Create()))
    {
        effect->Initialize (&controller);
        view->Initialize (effect.get());
    }

    ~InProcessInstance()
    {
        view->Uninitialize();
        view.reset();
        effect->Uninitialize();
    }

    InProcessInstance (const InProcessInstance&) = delete;
    InProcessInstance& operator= (const InProcessInstance&) = delete;

    juce::AudioProcessor& processor() const { return effect->getPluginInstance(); }
    AAX_IEffectGUI& viewObject() const      { return *view; }

    AAX_Point viewSize() const
    {
        AAX_Point size;
        view->GetViewSize (&size);
        return size;
    }

    /** The processor's active editor, as the framework records it. */
    juce::AudioProcessorEditor* activeEditor() const
    {
        juce::AudioProcessorEditor* editor = nullptr;
        AAXClasses::callOnMessageThread ([&] { editor = processor().getActiveEditor(); });
        return editor;
    }

    /** The active editor's bounds, empty without one. */
    juce::Rectangle<int> activeEditorBounds() const
    {
        juce::Rectangle<int> bounds;
        AAXClasses::callOnMessageThread ([&]
        {
            if (auto* editor = processor().getActiveEditor())
                bounds = editor->getBounds();
        });
        return bounds;
    }

private:
    aaxhost::Controller controller { AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo };
    std::unique_ptr<AAXClasses::JuceAAX_Processor> effect;
    std::unique_ptr<AAX_IEffectGUI> view;
};

/** A host window of the view's size, handed to the view for this object's lifetime. */
class ShownView
{
public:
    explicit ShownView (InProcessInstance& instanceToShow,
                        aaxhost::X11Window::SizeRequests sizeRequests = aaxhost::X11Window::SizeRequests::accept)
        : instance (instanceToShow),
          window (display, (int) instance.viewSize().horz, (int) instance.viewSize().vert, "Quorvel", sizeRequests)
    {
        instance.viewObject().SetViewContainer (&window);
    }

    ~ShownView()
    {
        instance.viewObject().SetViewContainer (nullptr);
    }

    ShownView (const ShownView&) = delete;
    ShownView& operator= (const ShownView&) = delete;

    aaxhost::X11Window& hostWindow() { return window; }

private:
    InProcessInstance& instance;
    aaxhost::X11Display display;
    aaxhost::X11Window window;
};
} // namespace quorvel_test
