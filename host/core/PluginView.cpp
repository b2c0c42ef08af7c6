/*
 * Drives a plug-in's view object through its life: create, initialise, hand over a container, take
 * it back, uninitialise. A flag records whether the view holds a container, so closing twice, or
 * destroying a view that was never opened, makes no extra call.
 */
#include "PluginView.h"

#include "Labels.h"

#include <stdexcept>

namespace aaxhost
{

namespace
{
AAX_IEffectGUI* createView (const Bundle& bundle, const AAX_SEffectRecord& effect)
{
    // The procedure of id 1 makes the view, as the ABI promises.
    return static_cast<AAX_IEffectGUI*> (bundle.createObject (effect.identifier, kAAX_ProcPtrID_Create_EffectGUI, "view"));
}

void require (AAX_Result result, const char* call)
{
    if (result != AAX_SUCCESS)
        throw std::runtime_error (std::string ("the plug-in's view failed ") + call + " with result " + resultText (result));
}
} // namespace

PluginView::PluginView (const Bundle& bundle, const AAX_SEffectRecord& effect, Instance& instance)
    : view (createView (bundle, effect))
{
    // When this throws, the destructor does not run: the object is deleted by `view` without a
    // call to Uninitialize.
    require (view->Initialize (&instance.effectParameters()), "Initialize");
}

PluginView::~PluginView()
{
    close();
    view->Uninitialize();
}

AAX_Point PluginView::size() const
{
    AAX_Point viewSize;
    require (view->GetViewSize (&viewSize), "GetViewSize");
    return viewSize;
}

void PluginView::open (AAX_IViewContainer& container)
{
    // The flag is set only after the view accepts.
    require (view->SetViewContainer (&container), "SetViewContainer");
    containerHandedOver = true;
}

void PluginView::close()
{
    if (! containerHandedOver)
        return;

    containerHandedOver = false;
    view->SetViewContainer (nullptr);
}

} // namespace aaxhost
