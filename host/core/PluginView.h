// The view object of one plug-in instance, as the host drives it to show the plug-in's window.
#pragma once

#include "Instance.h"

#include <AAX_IView.h>

#include <memory>

namespace aaxhost
{

/** Made through the effect's creation procedure for the view (id 1) and initialised with the
    instance's effect parameters. Every call on a host thread. The bundle and the instance must
    outlive the view. */
class PluginView
{
public:
    /** Throws std::runtime_error when the effect cannot make its view or it fails to initialise. */
    PluginView (const Bundle& bundle, const AAX_SEffectRecord& effect, Instance& instance);

    /** Takes away a container still handed over, uninitialises the view object and deletes it. */
    ~PluginView();

    PluginView (const PluginView&) = delete;
    PluginView& operator= (const PluginView&) = delete;

    /** The size of what the view shows. */
    AAX_Point size() const;

    /** Hands `container` to the view, which shows the plug-in's window in it; `container` must
        stay valid until `close` (or the view's destruction). Throws std::runtime_error when the
        view refuses it. */
    void open (AAX_IViewContainer& container);

    /** Takes the container away again: the plug-in's window is gone when this returns. */
    void close();

private:
    std::unique_ptr<AAX_IEffectGUI> view;   // deleted through AAX_IObject's virtual destructor
    bool containerHandedOver = false;
};

} // namespace aaxhost
