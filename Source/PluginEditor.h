// The editor shown when the hosted plug-in could not be loaded: a fixed message.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class KestromAudioProcessor;

class KestromAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit KestromAudioProcessorEditor (KestromAudioProcessor& bridgeProcessor);
    ~KestromAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestromAudioProcessorEditor)
};
