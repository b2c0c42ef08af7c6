// The entry points a plug-in bundle exports, looked up by name with dlsym. All are C functions.
// `ACFStartup` comes first and `ACFShutdown` last, each on its own; between them the host may
// call the others on any threads, several at once: a registration may overlap another
// registration and the requests for effect records and creation procedures.
#pragma once

#include "AAX_Registration.h"

#if defined (AAX_EXPORTING)
 #define AAX_EXPORT extern "C" __attribute__ ((visibility ("default")))
#else
 #define AAX_EXPORT extern "C"
#endif

/** First call after loading the bundle. `host` is opaque and unused. Answers AAX_SUCCESS. */
AAX_EXPORT AAX_Result ACFStartup (void* host);

/** Last call before unloading. Answers AAX_SUCCESS. */
AAX_EXPORT AAX_Result ACFShutdown (void* host);

/** Describes the plug-in: runs its `GetEffectDescriptions` on a recording collection whose
    description host is `descriptionHost` (may be null) and writes what was recorded into
    `description`, which the host owns. Answers the description's result, or
    AAX_ERROR_UNKNOWN_EXCEPTION when it failed with an exception (then `description` holds
    what was recorded up to the failure). A failed registration leaves no effect for
    `ACFGetClassFactory`. Until the registration returns, other threads' requests are answered
    from the registration before it. */
AAX_EXPORT AAX_Result ACFRegisterPlugin (AAX_IDescriptionHost* descriptionHost, AAX_SPluginDescription* description);

/** Writes the record of effect `index` of the most recent registration to `effect` (which the
    host owns). AAX_ERROR_INVALID_ARGUMENT for an index beyond the registered effects. */
AAX_EXPORT AAX_Result ACFRegisterComponent (uint32_t index, AAX_SEffectRecord* effect);

/** Writes the creation procedure of kind `procID` of the effect registered as `effectID` in
    the most recent registration. AAX_ERROR_INVALID_ARGUMENT when there is none. */
AAX_EXPORT AAX_Result ACFGetClassFactory (const char* effectID, AAX_CProcPtrID procID, AAX_CCreateObjectProc* proc);

/** AAX_SUCCESS (0) when no object made by a creation procedure is alive, so the bundle may be
    unloaded; 1 otherwise. */
AAX_EXPORT AAX_Result ACFCanUnloadNow();

/** Writes the SDK version the plug-in was built with (`AAX_SDK_VERSION`). */
AAX_EXPORT AAX_Result ACFGetSDKVersion (uint64_t* version);
