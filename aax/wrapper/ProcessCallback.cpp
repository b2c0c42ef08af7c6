/*
 * Runs each instance the host hands over for a block through its own wrapper, one after another on
 * the calling thread.
 */
#include "AlgorithmContext.h"
#include "JuceAAX_Processor.h"

namespace AAXClasses
{
void algorithmProcessCallback (void* const instancesBegin[], const void* instancesEnd)
{
    for (auto* const* instance = instancesBegin; instance < instancesEnd; ++instance)
    {
        const auto& context = *static_cast<const JUCEAlgorithmContext*> (*instance);
        auto& wrapper = **context.pluginInstance;

        // Held until the block is done, so code that takes the same callback lock cannot run in
        // the middle of it.
        const juce::ScopedLock lock (wrapper.getPluginInstance().getCallbackLock());
        wrapper.process (context.inputChannels, context.outputChannels, *context.bufferSize,
                         *context.bypass != 0, context.midiNodeIn);
    }
}
} // namespace AAXClasses
