/*
 * Keeps parameters in a vector for order and a map from identifier to position for lookup. The two
 * must change together, as lookups by identifier end in the vector.
 */
#include "ParameterManager.h"

namespace aax_library
{
AAX_IParameter* ParameterManager::AddParameter (const ParameterSettings& settings)
{
    if (Parameter::isCut (settings.identifier) && host != nullptr)
        host->ReportAssertionFailure ((kAAX_IdentifierTooLongNote + settings.identifier).c_str());

    auto parameter = std::make_unique<Parameter> (settings, host != nullptr ? host->GetAutomationDelegate() : nullptr);
    const auto index = int32_t (parameters.size());

    // The key views the characters inside the parameter, so it is built from the kept identifier,
    // not from the settings. On a duplicate the new parameter is deleted and the map stays as it
    // was.
    if (! indexByID.emplace (parameter->Identifier(), index).second)
        return nullptr;

    return parameters.emplace_back (std::move (parameter)).get();
}

void ParameterManager::RemoveAllParameters()
{
    // Goes first, because its keys point into the parameters deleted next.
    indexByID.clear();
    parameters.clear();
}

AAX_IParameter* ParameterManager::GetParameter (int32_t index) const
{
    return index >= 0 && index < NumParameters() ? parameters[size_t (index)].get() : nullptr;
}

AAX_IParameter* ParameterManager::GetParameterByID (AAX_CParamID identifier) const
{
    return GetParameter (GetParameterIndex (identifier));
}

int32_t ParameterManager::GetParameterIndex (AAX_CParamID identifier) const
{
    if (identifier == nullptr)
        return -1;

    const auto found = indexByID.find (identifier);
    return found != indexByID.end() ? found->second : -1;
}
} // namespace aax_library
