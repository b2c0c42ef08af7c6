// The library's parameter object: what one registered parameter is, and its current value.
#pragma once

#include <AAX_IAutomation.h>

#include <atomic>
#include <mutex>

namespace aax_library
{
/** What a plug-in registers for one parameter. */
struct ParameterSettings
{
    std::string identifier;                 ///< the whole identifier; the library keeps 31 bytes
    std::string name;
    std::vector<std::string> shortNames;
    double defaultValue = 0.0;
    bool automatable = true;
    int32_t numberOfSteps = 2;
    AAX_EParameterType type = AAX_eParameterType_Continuous;
    AAX_EParameterOrientation orientation = AAX_eParameterOrientation_Default;
};

/** A parameter with its registered settings, under the first 31 bytes of the identifier. Its
    value starts at the default. Made and owned by the parameter manager. */
class Parameter final : public AAX_IParameter
{
public:
    /** `automation` is the host's (or null) and must outlive the parameter. */
    Parameter (const ParameterSettings& settings, AAX_IAutomationDelegate* automation);

    AAX_CParamID Identifier() const override { return identifier; }
    std::string Name() const override;
    void SetName (const std::string& name) override;
    std::vector<std::string> ShortenedNames() const override { return shortNames; }
    double GetNormalizedDefaultValue() const override { return defaultValue; }
    bool Automatable() const override { return automatable; }
    int32_t GetNumberOfSteps() const override { return numberOfSteps; }
    AAX_EParameterType GetType() const override { return type; }
    AAX_EParameterOrientation GetOrientation() const override { return orientation; }
    double GetNormalizedValue() const override { return value.load(); }
    void SetNormalizedValue (double newValue) override;
    void UpdateNormalizedValue (double newValue) override;
    void Touch() override;
    void Release() override;

    /** Whether `identifier` was longer than the library keeps. */
    static bool isCut (const std::string& identifier) noexcept;

private:
    char identifier[kAAX_ParameterIdentifierMaxSize] = {};
    mutable std::mutex nameLock;    // a rename may come on another thread than the host's reads
    std::string name;
    const std::vector<std::string> shortNames;
    const double defaultValue;
    const bool automatable;
    const int32_t numberOfSteps;
    const AAX_EParameterType type;
    const AAX_EParameterOrientation orientation;
    std::atomic<double> value;
    AAX_IAutomationDelegate* const automation;
};
} // namespace aax_library
