// A loaded AAX plug-in bundle: its shared object and the ACF entry points it exports.
#pragma once

#include <AAX_Exports.h>
#include <AAX_IInstance.h>

#include <string>

namespace aaxhost
{

/** The shared object a bundle path names: the binary inside a bundle folder (`X.aaxplugin`,
    whose binary is `Contents/x86_64-linux/X.so`), or the shared object itself, as an absolute
    path. Throws std::runtime_error when there is no such bundle. */
std::string bundleBinaryPath (const std::string& path);

/** The hosted plug-in that the plug-in in `binary` looks for first: beside its bundle, the
    bundle's path up to its last "." followed by ".so". A binary in a bundle's
    Contents/x86_64-linux folder stands for the bundle two folders above it. */
std::string siblingPluginPath (const std::string& binary);

/** Opens a bundle, resolves its seven entry points and starts it up; shuts it down and unloads
    it on destruction. Every entry point is called on the thread that uses the bundle. */
class Bundle
{
public:
    /** `path` is either the bundle folder or the shared object itself (see bundleBinaryPath).
        Throws std::runtime_error when there is no such bundle, it cannot be loaded, lacks an
        entry point or fails to start up. */
    explicit Bundle (const std::string& path);
    ~Bundle();

    Bundle (const Bundle&) = delete;
    Bundle& operator= (const Bundle&) = delete;

    /** The shared object that was loaded. */
    const std::string& binaryPath() const noexcept { return binary; }

    AAX_Result registerPlugin (AAX_IDescriptionHost* descriptionHost, AAX_SPluginDescription* description) const;
    AAX_Result registerComponent (uint32_t index, AAX_SEffectRecord* effect) const;
    AAX_Result getClassFactory (const char* effectID, AAX_CProcPtrID procID, AAX_CCreateObjectProc* proc) const;

    /** Makes an object with the creation procedure `procID` of effect `effectID`; `what` names
        the object in errors. The caller owns the object. Throws std::runtime_error when the
        effect has no such procedure or the procedure makes no object. */
    AAX_IObject* createObject (const std::string& effectID, AAX_CProcPtrID procID, const std::string& what) const;
    AAX_Result canUnloadNow() const;
    AAX_Result getSDKVersion (uint64_t* version) const;

private:
    struct EntryPoints
    {
        decltype (&ACFRegisterPlugin) registerPlugin = nullptr;
        decltype (&ACFRegisterComponent) registerComponent = nullptr;
        decltype (&ACFGetClassFactory) getClassFactory = nullptr;
        decltype (&ACFCanUnloadNow) canUnloadNow = nullptr;
        decltype (&ACFStartup) startup = nullptr;
        decltype (&ACFShutdown) shutdown = nullptr;
        decltype (&ACFGetSDKVersion) getSDKVersion = nullptr;
    };

    std::string binary;
    void* handle = nullptr;
    EntryPoints entryPoints;
};

} // namespace aaxhost
