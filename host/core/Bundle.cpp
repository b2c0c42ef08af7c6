/*
 * Finds the shared object behind a plug-in path, loads it and forwards calls to its entry points.
 * The constructor looks up the path, opens the library, resolves the symbols and calls ACFStartup,
 * in that order, and unloads again if a step after opening fails. Objects from createObject run
 * code in this library, so they must be gone before the Bundle is destroyed.
 */
#include "Bundle.h"

#include "Labels.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace aaxhost
{

namespace fs = std::filesystem;

std::string bundleBinaryPath (const std::string& path)
{
    auto given = fs::path (path);

    if (! given.has_filename())
        given = given.parent_path();   // "X.aaxplugin/" names the same folder as "X.aaxplugin"

    // The checks below take an error code, so a missing or unreadable path ends at the throw below
    // and not in a filesystem_error.
    std::error_code error;

    if (fs::is_directory (given, error))
    {
        // The stem drops the last extension, so the folder "X.aaxplugin" leads to "X.so".
        const auto binary = given / "Contents" / "x86_64-linux" / (given.stem().string() + ".so");

        if (fs::is_regular_file (binary, error))
            return fs::absolute (binary).string();
    }
    else if (fs::is_regular_file (given, error))
    {
        // dlopen searches the library path for a name without a slash, so hand it an absolute one.
        return fs::absolute (given).string();
    }

    throw std::runtime_error ("no plug-in bundle at " + path);
}

// "/p/X.aaxplugin/Contents/x86_64-linux/X.so" gives "/p/X.so". A binary outside a bundle, such as
// "/p/Y.so", gives its own path back.
std::string siblingPluginPath (const std::string& binary)
{
    const auto folder = fs::path (binary).parent_path();
    const std::string bundleFolder = "Contents/x86_64-linux";
    // The length is tested first because the subtraction is unsigned and would wrap for a shorter
    // folder path.
    const auto inBundle = folder.string().size() >= bundleFolder.size()
                       && folder.string().compare (folder.string().size() - bundleFolder.size(), bundleFolder.size(), bundleFolder) == 0;
    const auto bundle = inBundle ? folder.parent_path().parent_path().string() : binary;
    return bundle.substr (0, bundle.rfind ('.')) + ".so";
}

namespace
{

template <typename Function>
void resolve (void* handle, const std::string& path, const char* name, Function& function)
{
    // The function type is deduced from the EntryPoints member, which takes it from the SDK's own
    // declaration.
    function = reinterpret_cast<Function> (dlsym (handle, name));

    if (function == nullptr)
        throw std::runtime_error (path + " is not an AAX plug-in: it has no entry point " + name);
}
} // namespace

Bundle::Bundle (const std::string& path)
    : binary (bundleBinaryPath (path))
{
    // RTLD_NOW makes a missing function dependency fail here and not at the first call. RTLD_LOCAL
    // keeps the entry points, whose names are the same in each plug-in, from resolving symbols of
    // libraries loaded later.
    handle = dlopen (binary.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
        throw std::runtime_error ("cannot load " + path + ": " + dlerror());

    // The destructor does not run when the constructor throws, so the handle is closed here.
    // ACFShutdown is left out, as startup has not succeeded by then.
    try
    {
        resolve (handle, path, "ACFRegisterPlugin", entryPoints.registerPlugin);
        resolve (handle, path, "ACFRegisterComponent", entryPoints.registerComponent);
        resolve (handle, path, "ACFGetClassFactory", entryPoints.getClassFactory);
        resolve (handle, path, "ACFCanUnloadNow", entryPoints.canUnloadNow);
        resolve (handle, path, "ACFStartup", entryPoints.startup);
        resolve (handle, path, "ACFShutdown", entryPoints.shutdown);
        resolve (handle, path, "ACFGetSDKVersion", entryPoints.getSDKVersion);

        if (const auto result = entryPoints.startup (nullptr); result != AAX_SUCCESS)
            throw std::runtime_error ("ACFStartup of " + path + " failed with result " + resultText (result));
    }
    catch (...)
    {
        dlclose (handle);
        throw;
    }
}

Bundle::~Bundle()
{
    // Shutdown is code inside the library, so it must run before the library is unloaded.
    entryPoints.shutdown (nullptr);
    dlclose (handle);
}

AAX_Result Bundle::registerPlugin (AAX_IDescriptionHost* descriptionHost, AAX_SPluginDescription* description) const
{
    return entryPoints.registerPlugin (descriptionHost, description);
}

AAX_Result Bundle::registerComponent (uint32_t index, AAX_SEffectRecord* effect) const
{
    return entryPoints.registerComponent (index, effect);
}

AAX_Result Bundle::getClassFactory (const char* effectID, AAX_CProcPtrID procID, AAX_CCreateObjectProc* proc) const
{
    return entryPoints.getClassFactory (effectID, procID, proc);
}

AAX_IObject* Bundle::createObject (const std::string& effectID, AAX_CProcPtrID procID, const std::string& what) const
{
    AAX_CCreateObjectProc create = nullptr;
    const auto result = getClassFactory (effectID.c_str(), procID, &create);

    // A success result without a procedure counts as a failure too, so create can be called below.
    if (result != AAX_SUCCESS || create == nullptr)
        throw std::runtime_error ("effect " + effectID + " has no creation procedure for its " + what + " (result "
                                  + resultText (result) + ")");

    auto* object = create();

    if (object == nullptr)
        throw std::runtime_error ("the creation procedure of effect " + effectID + " for its " + what + " made no object");

    return object;
}

AAX_Result Bundle::canUnloadNow() const
{
    return entryPoints.canUnloadNow();
}

AAX_Result Bundle::getSDKVersion (uint64_t* version) const
{
    return entryPoints.getSDKVersion (version);
}

} // namespace aaxhost
