#include "Registration.h"

#include "RecordingCollection.h"

#include <cstring>

namespace aax_library
{
namespace
{
std::vector<AAX_SEffectRecord>& registeredEffects()
{
    static std::vector<AAX_SEffectRecord> effects;
    return effects;
}
} // namespace

AAX_Result registerPlugin (AAX_IDescriptionHost* host, AAX_SPluginDescription& description)
{
    registeredEffects().clear();

    AAX_Result result;
    {
        RecordingCollection collection (host, description);
        result = GetEffectDescriptions (&collection);
    }

    registeredEffects() = description.effects;
    return result;
}

const AAX_SEffectRecord* registeredEffect (uint32_t index)
{
    auto& effects = registeredEffects();
    return index < effects.size() ? &effects[index] : nullptr;
}

AAX_CCreateObjectProc registeredProc (const char* effectID, AAX_CProcPtrID procID)
{
    if (effectID == nullptr)
        return nullptr;

    for (const auto& effect : registeredEffects())
        if (effect.identifier == effectID)
            for (const auto& [id, proc] : effect.procs)
                if (id == procID)
                    return proc;

    return nullptr;
}
} // namespace aax_library
