// What the hosted plug-in reports about its parameters and its state.
#include "PluginProcessor.h"

void KestromAudioProcessor::audioProcessorParameterChanged (juce::AudioProcessor*, int, float) {}
void KestromAudioProcessor::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) {}
void KestromAudioProcessor::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) {}
void KestromAudioProcessor::audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails&) {}
