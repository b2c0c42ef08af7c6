#include "Registration.h"

#include "RecordingCollection.h"

#include <mutex>

namespace aax_library
{
namespace
{
/** The kept effects and the lock every reader and writer of them holds. */
struct Registry
{
    std::mutex mutex;
    std::vector<AAX_SEffectRecord> effects;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

void keepEffects (std::vector<AAX_SEffectRecord> effects)
{
    auto& kept = registry();
    const std::lock_guard<std::mutex> lock (kept.mutex);
    kept.effects.swap (effects);
}
} // namespace

AAX_Result registerPlugin (AAX_IDescriptionHost* host, AAX_SPluginDescription& description)
{
    // The description runs outside the lock: it loads the hosted plug-in, and other threads'
    // requests go on meanwhile, answered from the registration before.
    AAX_Result result;

    try
    {
        RecordingCollection collection (host, description);
        result = GetEffectDescriptions (&collection);
    }
    catch (...)
    {
        keepEffects ({});
        throw;
    }

    keepEffects (description.effects);
    return result;
}

bool copyRegisteredEffect (uint32_t index, AAX_SEffectRecord& effect)
{
    auto& kept = registry();
    const std::lock_guard<std::mutex> lock (kept.mutex);

    if (index >= kept.effects.size())
        return false;

    effect = kept.effects[index];
    return true;
}

AAX_CCreateObjectProc registeredProc (const char* effectID, AAX_CProcPtrID procID)
{
    if (effectID == nullptr)
        return nullptr;

    auto& kept = registry();
    const std::lock_guard<std::mutex> lock (kept.mutex);

    for (const auto& effect : kept.effects)
        if (effect.identifier == effectID)
            for (const auto& [id, proc] : effect.procs)
                if (id == procID)
                    return proc;

    return nullptr;
}
} // namespace aax_library
