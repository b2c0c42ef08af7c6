/*
 * Shows the processor's editor inside the view the host provides. Initialize ties the object to
 * its effect and builds the content component, SetViewContainer attaches that component to the
 * host's window, and Uninitialize or the destructor takes it down. The component and the container
 * pointer are handled in work passed to callOnMessageThread, so they need no lock of their own.
 */
#include "JuceAAX_GUI.h"

#include "JuceAAX_Processor.h"

namespace AAXClasses
{
AAX_IObject* JuceAAX_GUI::Create()
{
    return new JuceAAX_GUI();
}

JuceAAX_GUI::~JuceAAX_GUI()
{
    callOnMessageThread ([this] { DeleteViewContainer(); });
}

AAX_Result JuceAAX_GUI::Initialize (AAX_IEffectParameters* effectParameters)
{
    if (effectParameters == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    // The effect parameters of this plug-in's own instance, which this wrapper made.
    effect = dynamic_cast<JuceAAX_Processor*> (effectParameters);

    // An object of another class leaves the pointer null, and SetViewContainer then refuses to
    // work.
    if (effect == nullptr)
        return AAX_ERROR_INVALID_ARGUMENT;

    // Building the contents now lets GetViewSize report the editor's size before a container is
    // set.
    callOnMessageThread ([this] { CreateViewContents(); });
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_GUI::Uninitialize()
{
    // The component goes before the effect pointer is cleared, because its editor belongs to the
    // effect's processor.
    callOnMessageThread ([this] { DeleteViewContainer(); });
    effect = nullptr;
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_GUI::SetViewContainer (AAX_IViewContainer* container)
{
    if (effect == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    callOnMessageThread ([this, container]
    {
        // A new container gets a newly built component and editor. A null container only detaches,
        // after which GetViewSize reports 0 by 0.
        if (viewContainer != nullptr)
            DeleteViewContainer();

        viewContainer = container;

        if (viewContainer != nullptr)
        {
            CreateViewContents();
            CreateViewContainer();
        }
    });

    return AAX_SUCCESS;
}

AAX_Result JuceAAX_GUI::GetViewSize (AAX_Point* size) const
{
    if (size == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    callOnMessageThread ([this, size]
    {
        size->horz = component != nullptr ? (float) component->getWidth() : 0.0f;
        size->vert = component != nullptr ? (float) component->getHeight() : 0.0f;
    });

    return AAX_SUCCESS;
}

void JuceAAX_GUI::CreateViewContents()
{
    if (component == nullptr)
        component = std::make_unique<ContentWrapperComponent> (effect->getPluginInstance());
}

void JuceAAX_GUI::CreateViewContainer()
{
    // X11 has no empty windows: an empty holder placed on the desktop would become 1 by 1 and
    // tell the host so, where there is nothing to show.
    if (component == nullptr || ! component->hasEditor() || viewContainer->GetType() != AAX_eViewContainer_Type_X11Window)
        return;

    // Set before the component goes on the desktop, so that size changes from then on are put to
    // the host.
    component->setSizeRequest ([this] (int width, int height) { return requestViewSize (width, height); });
    component->setVisible (true);
    component->addToDesktop (0, viewContainer->GetPtr());
}

void JuceAAX_GUI::DeleteViewContainer()
{
    if (component != nullptr)
    {
        component->removeFromDesktop();
        component.reset();
    }

    // Only forgotten, not deleted: the container belongs to the host.
    viewContainer = nullptr;
}

bool JuceAAX_GUI::requestViewSize (int width, int height)
{
    if (viewContainer == nullptr)
        return true;

    AAX_Point size;
    size.horz = (float) width;
    size.vert = (float) height;
    return viewContainer->SetViewSize (size) == AAX_SUCCESS;
}
} // namespace AAXClasses
