// The bundle's exported entry points. Nothing else of the bundle is visible to the host.
#include <AAX_Exports.h>

#include "LiveObjects.h"
#include "Registration.h"


AAX_EXPORT AAX_Result ACFStartup (void*)
{
    return AAX_SUCCESS;
}

AAX_EXPORT AAX_Result ACFShutdown (void*)
{
    return AAX_SUCCESS;
}

AAX_EXPORT AAX_Result ACFRegisterPlugin (AAX_IDescriptionHost* descriptionHost, AAX_SPluginDescription* description)
{
    if (description == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    // No exception may cross into the host: a failed description is answered as a failure.
    try
    {
        return aax_library::registerPlugin (descriptionHost, *description);
    }
    catch (...)
    {
        return AAX_ERROR_UNKNOWN_EXCEPTION;
    }
}

AAX_EXPORT AAX_Result ACFRegisterComponent (uint32_t index, AAX_SEffectRecord* effect)
{
    if (effect == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    return aax_library::copyRegisteredEffect (index, *effect) ? AAX_SUCCESS : AAX_ERROR_INVALID_ARGUMENT;
}

AAX_EXPORT AAX_Result ACFGetClassFactory (const char* effectID, AAX_CProcPtrID procID, AAX_CCreateObjectProc* proc)
{
    if (proc == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *proc = aax_library::registeredProc (effectID, procID);
    return *proc != nullptr ? AAX_SUCCESS : AAX_ERROR_INVALID_ARGUMENT;
}

AAX_EXPORT AAX_Result ACFCanUnloadNow()
{
    return aax_library::anyObjectAlive() ? 1 : AAX_SUCCESS;
}

AAX_EXPORT AAX_Result ACFGetSDKVersion (uint64_t* version)
{
    if (version == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *version = AAX_SDK_VERSION;
    return AAX_SUCCESS;
}
