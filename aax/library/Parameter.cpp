/*
 * Keeps a parameter's current value in an atomic and its name under a lock, and passes value
 * requests, touches and releases to the automation delegate. Without a delegate, values are still
 * stored and the rest does nothing.
 */
#include "Parameter.h"

#include <algorithm>
#include <cstring>

namespace aax_library
{
Parameter::Parameter (const ParameterSettings& settings, AAX_IAutomationDelegate* automationToUse)
    : name (settings.name),
      shortNames (settings.shortNames),
      defaultValue (settings.defaultValue),
      automatable (settings.automatable),
      numberOfSteps (settings.numberOfSteps),
      type (settings.type),
      orientation (settings.orientation),
      value (settings.defaultValue),
      automation (automationToUse)
{
    // Copies at most 31 bytes into the zero-filled array, so a terminator always remains.
    std::memcpy (identifier, settings.identifier.data(),
                 std::min (settings.identifier.size(), sizeof (identifier) - 1));
}

bool Parameter::isCut (const std::string& identifier) noexcept
{
    // 31 bytes still fit; 32 are cut.
    return identifier.size() >= size_t (kAAX_ParameterIdentifierMaxSize);
}

std::string Parameter::Name() const
{
    const std::lock_guard<std::mutex> lock (nameLock);
    return name;
}

void Parameter::SetName (const std::string& newName)
{
    const std::lock_guard<std::mutex> lock (nameLock);
    name = newName;
}

void Parameter::SetNormalizedValue (double newValue)
{
    // Stored before the request, so a read made during it already sees the new value.
    value.store (newValue);

    if (automation != nullptr)
        automation->PostSetValueRequest (identifier, newValue);
}

void Parameter::UpdateNormalizedValue (double newValue)
{
    // Unlike SetNormalizedValue, sends the delegate no request.
    value.store (newValue);
}
void Parameter::Touch()
{
    if (automation != nullptr)
        automation->TouchParameter (identifier);
}

void Parameter::Release()
{
    if (automation != nullptr)
        automation->ReleaseParameter (identifier);
}
} // namespace aax_library
