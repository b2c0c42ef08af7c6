// How the wrapper makes the plug-in's processor.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The plug-in's factory, which every plug-in built on the framework provides. */
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace AAXClasses
{
/** A new processor from the plug-in's factory, constructed with the wrapper type AAX; the type
    of the next new plug-in is undefined again afterwards. */
inline std::unique_ptr<juce::AudioProcessor> createAAXProcessor()
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX);
    const juce::ScopeGuard resetType { [] { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined); } };
    return std::unique_ptr<juce::AudioProcessor> (createPluginFilter());
}
} // namespace AAXClasses
