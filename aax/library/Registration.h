// The effects of the plug-in's most recent registration, which the host's later requests for
// effect records and creation procedures answer from. Host thread only.
#pragma once

#include <AAX_Registration.h>

namespace aax_library
{
/** Runs the plug-in's description on a recording collection, keeps its effects and fills
    `description`. Exceptions from the description propagate; the kept effects are then empty. */
AAX_Result registerPlugin (AAX_IDescriptionHost* host, AAX_SPluginDescription& description);

/** The effect at `index` of the most recent registration, or null. */
const AAX_SEffectRecord* registeredEffect (uint32_t index);

/** The creation procedure of kind `procID` of the registered effect `effectID`, or null. */
AAX_CCreateObjectProc registeredProc (const char* effectID, AAX_CProcPtrID procID);
} // namespace aax_library
