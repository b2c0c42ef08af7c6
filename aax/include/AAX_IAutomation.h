// What a plug-in's parameters tell the host about changes made on the plug-in's side: a person's
// touch and release of a control, and the values it moves to. The host records them as
// automation and shows them.
#pragma once

#include "AAX_IParameters.h"

/** The host's automation side of one instance, handed out by the instance's controller
    (`AAX_IController::GetAutomationDelegate`). Made and owned by the host; lives until the
    instance's `Uninitialize` has returned.
    Threads: any thread, the audio thread among them, several at once. No call blocks, allocates
    or waits for the host's other threads; each returns before the host has handled what it was
    told. The host copies `identifier` before returning. */
class AAX_IAutomationDelegate
{
public:
    virtual ~AAX_IAutomationDelegate() = default;

    /** A person began to change the parameter. */
    virtual AAX_Result TouchParameter (AAX_CParamID identifier) = 0;

    /** A person stopped changing the parameter. Touches and releases need not pair up. */
    virtual AAX_Result ReleaseParameter (AAX_CParamID identifier) = 0;

    /** The plug-in set the parameter to `normalizedValue` (as it was given, even outside 0 to 1). */
    virtual AAX_Result PostSetValueRequest (AAX_CParamID identifier, double normalizedValue) = 0;
};
