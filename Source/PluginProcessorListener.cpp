// What the hosted plug-in reports about its parameters and its state, passed on to this
// processor's own listeners: the very values and records received, on the thread they came on.
// Nothing is kept and nothing is locked here; the framework's relays take their own locks.
#include "PluginProcessor.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

void KestromAudioProcessor::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue)
{
    // Handed back to the hosted instance through setParameter first, then to the listeners.
    setParameterNotifyingHost (parameterIndex, newValue);
}

void KestromAudioProcessor::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex)
{
    beginParameterChangeGesture (parameterIndex);
}

void KestromAudioProcessor::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex)
{
    endParameterChangeGesture (parameterIndex);
}

void KestromAudioProcessor::audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails& details)
{
    updateHostDisplay (details);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
