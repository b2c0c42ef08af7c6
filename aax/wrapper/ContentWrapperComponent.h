// The component the view object places in the host's view: it holds the processor's editor as
// its only child and carries the editor's size to the host.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace AAXClasses
{
class ContentWrapperComponent final : public juce::Component
{
public:
    /** Asks the host to give its view a new size; answers whether the host took it. */
    using SizeRequest = std::function<bool (int width, int height)>;

    /** Message thread. Asks `processor` for its editor and takes its size, 0 by 0 without one.
        Until `setSizeRequest` is called, every size of the editor is taken as it comes. */
    explicit ContentWrapperComponent (juce::AudioProcessor& processor);

    /** Message thread. Tells the editor's own processor that its editor is going and deletes
        the editor. */
    ~ContentWrapperComponent() override;

    /** Message thread. From now on a new size of the editor is asked of the host through
        `request`; a size the host refuses is set back on the editor. */
    void setSizeRequest (SizeRequest request);

    bool hasEditor() const noexcept { return pluginEditor != nullptr; }

    void paint (juce::Graphics& g) override;
    void childBoundsChanged (juce::Component* child) override;

private:
    std::unique_ptr<juce::AudioProcessorEditor> pluginEditor;
    SizeRequest sizeRequest;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContentWrapperComponent)
};
} // namespace AAXClasses
