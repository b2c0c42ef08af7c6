// The view object of one plug-in instance: shows the processor's editor in the host's view.
//
// The host calls it on its own threads; every framework call it makes runs on the framework's
// message thread, which the calls hand their work to and wait for.
#pragma once

#include "ContentWrapperComponent.h"
#include "MessageThread.h"

#include <AAX_IView.h>
#include <LiveObjects.h>

#include <memory>

namespace AAXClasses
{
class JuceAAX_Processor;

class JuceAAX_GUI final : public AAX_IEffectGUI
{
public:
    /** The creation procedure for procedure id 1. */
    static AAX_IObject* Create();

    ~JuceAAX_GUI() override;

    AAX_Result Initialize (AAX_IEffectParameters* effectParameters) override;
    AAX_Result Uninitialize() override;
    AAX_Result SetViewContainer (AAX_IViewContainer* container) override;
    AAX_Result GetViewSize (AAX_Point* size) const override;

private:
    JuceAAX_GUI() = default;

    // Message thread, each of them.
    void CreateViewContents();
    void CreateViewContainer();
    void DeleteViewContainer();
    bool requestViewSize (int width, int height);

    // The message thread must outlive the view's components.
    ScopedMessageThread messageThread;
    aax_library::LiveObject liveObject;
    JuceAAX_Processor* effect = nullptr;
    AAX_IViewContainer* viewContainer = nullptr;
    std::unique_ptr<ContentWrapperComponent> component;
};
} // namespace AAXClasses
