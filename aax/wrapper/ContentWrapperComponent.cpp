#include "ContentWrapperComponent.h"

namespace AAXClasses
{
ContentWrapperComponent::ContentWrapperComponent (juce::AudioProcessor& processor)
    : pluginEditor (processor.createEditorIfNeeded())
{
    setOpaque (true);

    if (pluginEditor != nullptr)
    {
        addAndMakeVisible (*pluginEditor);
        pluginEditor->setTopLeftPosition (0, 0);
        setSize (pluginEditor->getWidth(), pluginEditor->getHeight());
    }
}

ContentWrapperComponent::~ContentWrapperComponent()
{
    juce::PopupMenu::dismissAllActiveMenus();

    if (pluginEditor != nullptr)
    {
        // The editor's own processor: for an editor the plug-in took from another processor,
        // that one and not the processor it was asked of.
        pluginEditor->processor.editorBeingDeleted (pluginEditor.get());
        pluginEditor.reset();
    }
}

void ContentWrapperComponent::setSizeRequest (SizeRequest request)
{
    sizeRequest = std::move (request);
}

void ContentWrapperComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void ContentWrapperComponent::childBoundsChanged (juce::Component* child)
{
    if (child != pluginEditor.get())
        return;

    const auto width = child->getWidth(), height = child->getHeight();

    if (width == getWidth() && height == getHeight())
        return;

    if (sizeRequest == nullptr || sizeRequest (width, height))
        setSize (width, height);
    else
        child->setSize (getWidth(), getHeight());   // the host keeps the size it last accepted
}
} // namespace AAXClasses
