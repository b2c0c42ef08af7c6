// The effects of the plug-in's most recent registration, which the host's later requests for
// effect records and creation procedures answer from. Any thread: registrations and requests may
// overlap.
#pragma once

#include <AAX_Registration.h>

namespace aax_library
{
/** Runs the plug-in's description on a recording collection, fills `description` and then keeps
    its effects in place of the previous registration's. Requests that overlap the description
    are answered from the previous registration. Exceptions from the description propagate; the
    kept effects are then empty. */
AAX_Result registerPlugin (AAX_IDescriptionHost* host, AAX_SPluginDescription& description);

/** Copies the effect at `index` of the most recent registration to `effect`; false when there
    is none. */
bool copyRegisteredEffect (uint32_t index, AAX_SEffectRecord& effect);

/** The creation procedure of kind `procID` of the registered effect `effectID`, or null. */
AAX_CCreateObjectProc registeredProc (const char* effectID, AAX_CProcPtrID procID);
} // namespace aax_library
