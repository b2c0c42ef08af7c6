/*
 * Paints a fixed message in place of the hosted plug-in's window; createEditor builds it only
 * while no hosted instance exists.
 */
#include "PluginEditor.h"

#include "PluginProcessor.h"

KestromAudioProcessorEditor::KestromAudioProcessorEditor (KestromAudioProcessor& bridgeProcessor)
    : juce::AudioProcessorEditor (bridgeProcessor)
{
    setSize (400, 300);
}

KestromAudioProcessorEditor::~KestromAudioProcessorEditor() = default;

void KestromAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    g.setColour (juce::Colours::white);
    g.setFont (15.0f);
    // At most one line: text too wide is squashed, then cut short.
    g.drawFittedText ("Plugin cannot be found, please run installer again !!!", getLocalBounds(),
                      juce::Justification::centred, 1);
}

// Without child components, nothing needs placing; paint reads the current bounds itself.
void KestromAudioProcessorEditor::resized()
{
}
