// The plug-in window: the view object a plug-in makes for each instance, and the view container
// through which the host hands it a native window to show its contents in.
//
// Threads: the host calls the view object on its host threads, one call at a time; the plug-in
// calls the view container from a thread of its own choosing (see each function).
// Ownership: the host owns the view object (it deletes it through `AAX_IObject`'s destructor)
// and the view container; the plug-in owns whatever it shows.
#pragma once

#include "AAX_IInstance.h"

/** A size in pixels. */
struct AAX_Point
{
    float vert = 0.0f;  ///< height
    float horz = 0.0f;  ///< width
};

/** What kind of native view a view container holds. */
enum AAX_EViewContainer_Type : int32_t
{
    AAX_eViewContainer_Type_NULL      = 0,
    AAX_eViewContainer_Type_X11Window = 1,   ///< an X11 `Window` on the display named by DISPLAY
};

/** The host's side of the plug-in window: one native view that the plug-in places its contents
    in. Made and owned by the host; valid from `AAX_IEffectGUI::SetViewContainer` until the host
    takes it away again (a later `SetViewContainer`, `Uninitialize` or the view object's
    deletion). */
class AAX_IViewContainer
{
public:
    virtual ~AAX_IViewContainer() = default;

    /** Any thread. The kind of native view, an `AAX_EViewContainer_Type`. */
    virtual int32_t GetType() = 0;

    /** Any thread. The native view: for `AAX_eViewContainer_Type_X11Window` the window's id
        (an XID) in a pointer-sized value. The view stays the host's; the plug-in may create
        child windows in it and must remove them before the container is taken away. */
    virtual void* GetPtr() = 0;

    /** The plug-in's thread on which its contents change size, which may be another than the
        host's, also while the host waits in one of its own calls into the view object: the host
        answers without waiting for its thread. Asks the host to make the view `size` large:
        AAX_SUCCESS when the host took the size (its window has it or is being given it), an
        error when it refuses; the view then keeps the size it had. */
    virtual AAX_Result SetViewSize (const AAX_Point& size) = 0;
};

/** The view object of an instance (procedure id 1). The host makes it after the instance's
    effect parameters, and deletes it before them. */
class AAX_IEffectGUI : public AAX_IObject
{
public:
    /** Host thread, once, first. `effectParameters` is the object procedure id 0 of the same
        effect made for this instance; it stays the host's and outlives the view object. The
        view prepares its contents, so that `GetViewSize` answers their size from here on. */
    virtual AAX_Result Initialize (AAX_IEffectParameters* effectParameters) = 0;

    /** Host thread, once, last before deletion. Takes away a view container still handed over. */
    virtual AAX_Result Uninitialize() = 0;

    /** Host thread, between `Initialize` and `Uninitialize`. With a container, hands over the
        host's native view: the plug-in shows its contents in it, made anew when earlier ones
        went with an earlier container. With null, takes away the container handed over before:
        the plug-in removes its contents from it and deletes them before this returns. Handing
        over a container while another is held takes the held one away first. */
    virtual AAX_Result SetViewContainer (AAX_IViewContainer* container) = 0;

    /** Host thread, between `Initialize` and `Uninitialize`. Writes the contents' size, 0 by 0
        when there is nothing to show. */
    virtual AAX_Result GetViewSize (AAX_Point* size) const = 0;
};
