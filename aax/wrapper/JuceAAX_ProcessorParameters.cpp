// The instance's parameters: one AAX parameter per indexed parameter of the processor and the
// framework's bypass parameter, registered when the host initialises the instance, and the
// host's requests for them.
#include "JuceAAX_Processor.h"

namespace AAXClasses
{
namespace
{
// The host is given at most this many steps for a parameter.
constexpr int maximumNumberOfSteps = 2048;

/** What the wrapper finds a parameter by: h = 31 h + b for each byte b of the UTF-8 text taken as
    a signed 8-bit value, from h = 0, with 32-bit wrap-around. */
int32_t parameterHash (const char* identifier) noexcept
{
    uint32_t hash = 0;

    // The arithmetic is unsigned so that overflow wraps instead of being undefined, and the signed
    // char cast gives the same hash on platforms whose plain char is unsigned. "ab" gives 97, then
    // 31 * 97 + 98 = 3105; a byte 0xC3 counts as -61.
    for (const auto* c = identifier; *c != 0; ++c)
        hash = 31u * hash + uint32_t (int32_t (static_cast<signed char> (*c)));

    return int32_t (hash);
}

/** The shape of most of the host's questions: writes what `read` answers for `parameter` to
    `answer`, unless there is no parameter or nowhere to write. */
template <typename Parameter, typename Answer, typename Read>
AAX_Result answerFor (Parameter* parameter, Answer* answer, Read&& read)
{
    // A missing destination is reported before an unknown parameter, and `read` runs only once
    // both pointers are known to be valid, so the readers need no null checks.
    if (answer == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    *answer = read (*parameter);
    return AAX_SUCCESS;
}
} // namespace

AAX_Result JuceAAX_Processor::EffectInit()
{
    // A failed preparation leaves before anything is registered, with the way for reports still
    // closed.
    if (const auto result = preparePlugin(); result != AAX_SUCCESS)
        return result;

    parameterManager.Initialize (controller);
    addAudioProcessorParameters();
    // Opened last: a report looks up `aaxParamIDs` and the library's parameters from whatever
    // thread it arrives on, so both must be complete by now.
    openReportsToHost();
    return AAX_SUCCESS;
}

void JuceAAX_Processor::addAudioProcessorParameters()
{
    juceParameters.update (getPluginInstance(), false);
    const auto numParameters = juceParameters.getNumParameters();
    // One more than the processor's own count, for the bypass parameter added at the end.
    aaxParamIDs.ensureStorageAllocated (numParameters + 1);
    paramMap.reserve (size_t (numParameters + 1));

    // The order of the questions is the framework's: each answer may cost the processor a call
    // into what it hosts.
    for (int i = 0; i < numParameters; ++i)
    {
        auto& parameter = *juceParameters.getParamForIndex (i);
        // SetChunk derives identifiers with this same call and the same `false`; the two must
        // agree, or restored values would not find their library parameters.
        const auto identifier = juce::LegacyAudioParameter::getParamID (&parameter, false);

        aax_library::ParameterSettings settings;
        settings.identifier = identifier.toStdString();
        settings.name = parameter.getName (nameLength).toStdString();
        settings.defaultValue = parameter.getDefaultValue();
        settings.automatable = parameter.isAutomatable();
        settings.shortNames = { parameter.getName (shortNameLength).toStdString() };
        // A parameter reporting 10000 steps is registered with 2048, one reporting 5 keeps 5.
        settings.numberOfSteps = juce::jmin (parameter.getNumSteps(), maximumNumberOfSteps);
        settings.type = parameter.isDiscrete() ? AAX_eParameterType_Discrete : AAX_eParameterType_Continuous;
        settings.orientation = parameter.isOrientationInverted()
                                 ? AAX_eParameterOrientation_TopMinBottomMax | AAX_eParameterOrientation_RightMinLeftMax
                                 : AAX_eParameterOrientation_Default;

        addParameter (parameter, identifier, settings);
    }

    // Taken as its base type because the bool parameter class declares overrides such as
    // getDefaultValue private.
    juce::AudioProcessorParameter& bypass = masterBypass;
    // The list must not delete this one, as it is a member of the instance. It takes the index
    // after the processor's: with five parameters at 0 to 4, the bypass is 5.
    juceParameters.addNonOwning (&bypass);

    aax_library::ParameterSettings settings;
    settings.identifier = masterBypass.getParameterID().toStdString();
    settings.name = bypass.getName (nameLength).toStdString();
    settings.defaultValue = bypass.getDefaultValue();
    settings.numberOfSteps = 2;
    settings.type = AAX_eParameterType_Discrete;
    addParameter (bypass, masterBypass.getParameterID(), settings);
}

// Must be called in the order of `juceParameters`: the listener uses one index for both that list
// and `aaxParamIDs`, so a skipped or reordered call would send reports to the wrong parameter.
void JuceAAX_Processor::addParameter (juce::AudioProcessorParameter& parameter, const juce::String& identifier,
                                      const aax_library::ParameterSettings& settings)
{
    // A later parameter with the same hash takes the place of an earlier one.
    aaxParamIDs.add (identifier);
    // "Aa" and "BB" both hash to 2112, so with both registered in that order the map leads to the
    // parameter of "BB" for either; the library still tells them apart by their text.
    paramMap[parameterHash (identifier.toRawUTF8())] = &parameter;
    parameterManager.AddParameter (settings);
}

void JuceAAX_Processor::removeAudioProcessorParameters()
{
    // Comes first, because reports under way on other threads still read the collections emptied
    // below. It waits for their count to reach zero, so it must not be called from inside a
    // report, which would wait for itself.
    closeReportsToHost();
    parameterManager.RemoveAllParameters();
    // The map holds plain pointers to parameters that `juceParameters` may own, so it is emptied
    // before that list.
    paramMap.clear();
    aaxParamIDs.clear();
    juceParameters.clear();
}

juce::AudioProcessorParameter* JuceAAX_Processor::getParameterFromID (AAX_CParamID identifier) const
{
    // The hash reads the text up to its terminator, so null has to be turned away here.
    if (identifier == nullptr)
        return nullptr;

    const auto found = paramMap.find (parameterHash (identifier));
    return found != paramMap.end() ? found->second : nullptr;
}

void JuceAAX_Processor::setAudioProcessorParameter (AAX_CParamID identifier, float value)
{
    if (auto* parameter = getParameterFromID (identifier))
    {
        // This also ends the round trip of a processor's report: the value comes back through
        // SetParameterNormalizedValue, is found to be held already, and is not set again.
        if (value != parameter->getValue())
        {
            // setValue alone does not tell the listeners, hence the separate notice below. It runs
            // before the flag is set, so changes the processor itself reports in response still
            // reach the host.
            parameter->setValue (value);

            // The setter puts the previous flag back when the scope ends. The flag belongs to this
            // thread, so reports from other threads pass meanwhile.
            const juce::ScopedValueSetter<bool> ownNotice (inOwnNotice, true);
            parameter->sendValueChangedMessageToListeners (value);
        }
    }
}

AAX_IParameter* JuceAAX_Processor::registeredParameter (int index) const
{
    // The bypass parameter's index counts as registered too; -1 or the size of the list gives
    // null.
    return juce::isPositiveAndBelow (index, aaxParamIDs.size())
             ? parameterManager.GetParameterByID (aaxParamIDs.getReference (index).toRawUTF8())
             : nullptr;
}

//==============================================================================
// Questions about what was registered are answered by the library's parameters; questions about
// values and their texts, and writes, by the processor's parameters, found by identifier hash.

AAX_Result JuceAAX_Processor::GetNumberOfParameters (int32_t* numParameters) const
{
    if (numParameters == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *numParameters = parameterManager.NumParameters();
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::GetParameterIDFromIndex (int32_t index, std::string* identifier) const
{
    if (identifier == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    // The manager judges the index; one it has no parameter for is an invalid argument, not an
    // unknown identifier.
    const auto* parameter = parameterManager.GetParameter (index);

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_ARGUMENT;

    *identifier = parameter->Identifier();
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::GetParameterIndex (AAX_CParamID identifier, int32_t* index) const
{
    // The lookup comes first so that an unknown identifier yields an error rather than an index.
    return answerFor (parameterManager.GetParameterByID (identifier), index,
                      [&] (const AAX_IParameter&) { return parameterManager.GetParameterIndex (identifier); });
}

AAX_Result JuceAAX_Processor::GetParameterName (AAX_CParamID identifier, std::string* name) const
{
    return answerFor (parameterManager.GetParameterByID (identifier), name, [] (const AAX_IParameter& p) { return p.Name(); });
}

AAX_Result JuceAAX_Processor::GetParameterNameOfLength (AAX_CParamID identifier, std::string* name, int32_t length) const
{
    // Asked of the processor's parameter, since the library was given a name of at most 31
    // characters and the host may want another length.
    return answerFor (getParameterFromID (identifier), name,
                      [=] (const juce::AudioProcessorParameter& p) { return p.getName (length).toStdString(); });
}

AAX_Result JuceAAX_Processor::GetParameterNormalizedValue (AAX_CParamID identifier, double* value) const
{
    // Read from the processor rather than the library's copy, so the host sees what is in effect.
    return answerFor (getParameterFromID (identifier), value,
                      [] (const juce::AudioProcessorParameter& p) { return double (p.getValue()); });
}

AAX_Result JuceAAX_Processor::GetParameterDefaultNormalizedValue (AAX_CParamID identifier, double* value) const
{
    return answerFor (getParameterFromID (identifier), value,
                      [] (const juce::AudioProcessorParameter& p) { return double (p.getDefaultValue()); });
}

AAX_Result JuceAAX_Processor::GetParameterValueString (AAX_CParamID identifier, std::string* text, int32_t) const
{
    // The host shows the value itself.
    return answerFor (getParameterFromID (identifier), text, [] (const juce::AudioProcessorParameter&) { return std::string(); });
}

AAX_Result JuceAAX_Processor::GetParameterValueFromString (AAX_CParamID identifier, double* value, const std::string& text) const
{
    // A null `value` or unknown identifier passes the test below and gets its usual error from
    // answerFor.
    auto* parameter = getParameterFromID (identifier);

    // The processor's indexed parameters have no texts to read; the bypass parameter has.
    if (parameter != nullptr && value != nullptr && juce::LegacyAudioParameter::isLegacy (parameter))
        return AAX_ERROR_INVALID_STRING_CONVERSION;

    return answerFor (parameter, value, [&] (const juce::AudioProcessorParameter& p)
                      { return double (p.getValueForText (juce::String::fromUTF8 (text.c_str()))); });
}

AAX_Result JuceAAX_Processor::GetParameterNumberOfSteps (AAX_CParamID identifier, int32_t* numSteps) const
{
    return answerFor (parameterManager.GetParameterByID (identifier), numSteps,
                      [] (const AAX_IParameter& p) { return p.GetNumberOfSteps(); });
}

AAX_Result JuceAAX_Processor::GetParameterType (AAX_CParamID identifier, AAX_EParameterType* type) const
{
    return answerFor (parameterManager.GetParameterByID (identifier), type, [] (const AAX_IParameter& p) { return p.GetType(); });
}

AAX_Result JuceAAX_Processor::GetParameterIsAutomatable (AAX_CParamID identifier, AAX_CBoolean* automatable) const
{
    return answerFor (parameterManager.GetParameterByID (identifier), automatable,
                      [] (const AAX_IParameter& p) { return AAX_CBoolean (p.Automatable() ? 1 : 0); });
}

AAX_Result JuceAAX_Processor::GetParameterOrientation (AAX_CParamID identifier, AAX_EParameterOrientation* orientation) const
{
    return answerFor (parameterManager.GetParameterByID (identifier), orientation,
                      [] (const AAX_IParameter& p) { return p.GetOrientation(); });
}

//==============================================================================
AAX_Result JuceAAX_Processor::SetParameterNormalizedValue (AAX_CParamID identifier, double value)
{
    auto* parameter = parameterManager.GetParameterByID (identifier);

    if (parameter != nullptr)
        parameter->SetNormalizedValue (value);

    // The library may lack the full identifier while the hash still finds the processor's
    // parameter, so a null `parameter` is not yet an error.
    return writeToProcessor (parameter, identifier, value);
}

AAX_Result JuceAAX_Processor::UpdateParameterNormalizedValue (AAX_CParamID identifier, double value)
{
    auto* parameter = parameterManager.GetParameterByID (identifier);

    if (parameter != nullptr)
        parameter->UpdateNormalizedValue (value);

    return writeToProcessor (parameter, identifier, value);
}

AAX_Result JuceAAX_Processor::GetNumberOfChanges (int32_t* changes) const
{
    // The count rises with each admitted audioProcessorChanged report, possibly on another thread,
    // hence the atomic load; value changes alone do not raise it.
    if (changes == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *changes = numChanges.load();
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::SetParameterNormalizedRelative (AAX_CParamID identifier, double delta)
{
    const auto* parameter = getParameterFromID (identifier);

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    // The sum is held within 0 to 1: from 0.75, a delta of 0.5 gives 1.0 rather than 1.25.
    return SetParameterNormalizedValue (identifier, juce::jlimit (0.0, 1.0, double (parameter->getValue()) + delta));
}

AAX_Result JuceAAX_Processor::writeToProcessor (const AAX_IParameter* registered, AAX_CParamID identifier, double value)
{
    const auto known = registered != nullptr || getParameterFromID (identifier) != nullptr;
    // Narrowed before the comparison with the held value: 0.1 as a double differs from the stored
    // float, so comparing doubles would make each repeat look like a change.
    setAudioProcessorParameter (identifier, float (value));
    return known ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}
} // namespace AAXClasses
