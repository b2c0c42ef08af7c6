// The library's parameter manager: the parameters one effect instance registered, in order, and
// found by identifier in constant time.
#pragma once

#include "Parameter.h"

#include <AAX_IInstance.h>

#include <memory>
#include <string_view>
#include <unordered_map>

namespace aax_library
{
class ParameterManager final : public AAX_IParameterManager
{
public:
    /** Host thread, before the first `AddParameter`: the host that hears the library's
        assertion reports and whose automation delegate the parameters tell of their changes;
        it must outlive the parameters. */
    void Initialize (AAX_IController* controller) noexcept { host = controller; }

    /** Host thread. Registers a parameter under the first 31 bytes of its identifier, reporting
        an assertion failure to the host when the identifier is longer; adds nothing when a
        parameter with that kept identifier exists already. Answers the new parameter or null. */
    AAX_IParameter* AddParameter (const ParameterSettings& settings);

    /** Host thread, when nothing else uses the parameters any more: deletes them all. */
    void RemoveAllParameters();

    int32_t NumParameters() const override { return int32_t (parameters.size()); }
    AAX_IParameter* GetParameter (int32_t index) const override;
    AAX_IParameter* GetParameterByID (AAX_CParamID identifier) const override;
    int32_t GetParameterIndex (AAX_CParamID identifier) const override;

private:
    AAX_IController* host = nullptr;
    std::vector<std::unique_ptr<Parameter>> parameters;
    std::unordered_map<std::string_view, int32_t> indexByID;   // views of the parameters' identifiers
};
} // namespace aax_library
