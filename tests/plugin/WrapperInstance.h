// The wrapper's instance object, made as the host's creation procedure makes it, and initialised
// with a controller of the host's core.
#pragma once

#include <Controller.h>
#include <JuceAAX_Processor.h>

#include <memory>

namespace quorvel_test
{
inline std::unique_ptr<AAXClasses::JuceAAX_Processor> makeInstance()
{
    return std::unique_ptr<AAXClasses::JuceAAX_Processor> (static_cast<AAXClasses::JuceAAX_Processor*> (AAXClasses::JuceAAX_Processor::Create()));
}

/** An instance initialised for stereo at 48 kHz, its parameters telling `automation` (when
    given) of their changes; uninitialised again on destruction. */
struct InitialisedInstance
{
    explicit InitialisedInstance (AAX_IAutomationDelegate* automation = nullptr) : instance (makeInstance())
    {
        controller.setSampleRate (48000.0);
        controller.setAutomationDelegate (automation);
        initialised = instance->Initialize (&controller) == AAX_SUCCESS;
    }

    ~InitialisedInstance()
    {
        if (initialised)
            instance->Uninitialize();
    }

    AAXClasses::JuceAAX_Processor* operator->() const noexcept { return instance.get(); }

    aaxhost::Controller controller { AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo };
    std::unique_ptr<AAXClasses::JuceAAX_Processor> instance;
    bool initialised = false;
};
} // namespace quorvel_test
