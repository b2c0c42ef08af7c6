// The hosted plug-in's parameters as the host sees them: the table of numbered texts that name
// and identify them, built once from the hosted names, and the values, texts, steps and flags,
// asked of the hosted instance by the same index every time.
#include "PluginProcessor.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

namespace
{
constexpr int maximumParameterCount = 19999;

// The hosted plug-in may write a name longer than the 64 bytes VST 2.4 promises; it gets as much
// room as the framework's own name requests give it. Only the first 26 bytes are used.
constexpr int rawNameBufferBytes = 256;
constexpr int rawNameBytes = 26;

// The sweep samples k/8 for k from 0 to 7; only a parameter whose text changes exactly twice
// over them (from the empty text to its first text, and once more) counts as two-state.
constexpr int sweepSamples = 8;
constexpr int twoStateSteps = 2;
constexpr int continuousSteps = 2048;

/** The first `maximumLength` characters of `text` (code points: a UTF-8 character is never
    split); the empty text for a length of 0 or less. */
juce::String firstCharacters (const juce::String& text, int maximumLength)
{
    return maximumLength > 0 ? text.substring (0, maximumLength) : juce::String();
}
} // namespace

void KestromAudioProcessor::buildParameterTable()
{
    parameterNames.clear();

    if (wrapperIsAAX && numParameters > maximumParameterCount)
        numParameters = maximumParameterCount;

    int validNumber = 1, placeholderNumber = 1;

    for (int i = 0; i < numParameters; ++i)
    {
        char rawName[rawNameBufferBytes] = {};
        vstEffect->dispatcher (vstEffect, effGetParamName, i, 0, rawName, 0.0f);
        rawName[rawNameBytes] = 0;

        char text[128];

        if (isParameterNameValid (i))
            std::snprintf (text, sizeof (text), "%04d %s", validNumber++, rawName);
        else
            std::snprintf (text, sizeof (text), "%04d ", placeholderNumber++);

        // Each byte stands for the character of the same code.
        juce::String entry;

        for (const auto* c = text; *c != 0; ++c)
            entry += juce::String::charToString ((juce::juce_wchar) (juce::uint8) *c);

        parameterNames.add (entry);
    }
}

bool KestromAudioProcessor::isParameterNameValid (int index) const
{
    // The hosted instance's own name, as its indexed parameter interface gives it.
    const auto* parameter = hostedParameter (index);

    if (parameter == nullptr)
        return false;

    const auto name = parameter->getName (1024);
    return name.isNotEmpty() && ! name.startsWithChar ('-');
}

juce::AudioProcessorParameter* KestromAudioProcessor::hostedParameter (int index) const
{
    return hostedPlugin != nullptr ? hostedPlugin->getParameters()[index] : nullptr;
}

int KestromAudioProcessor::getParameterSteps (int index) const
{
    auto* parameter = hostedParameter (index);

    if (parameter == nullptr)
        return 0;

    const auto saved = parameter->getValue();
    juce::String previous;
    int changes = 0;

    for (int k = 0; k < sweepSamples; ++k)
    {
        parameter->setValue ((float) k / (float) sweepSamples);
        const auto text = parameter->getCurrentValueAsText();

        if (text != previous)
        {
            ++changes;
            previous = text;
        }
    }

    parameter->setValue (saved);
    return changes;
}

//==============================================================================
int KestromAudioProcessor::getNumParameters()
{
    return hostedPlugin != nullptr ? numParameters : 0;
}

const juce::String KestromAudioProcessor::getParameterName (int index)
{
    return juce::isPositiveAndBelow (index, parameterNames.size()) ? parameterNames[index] : juce::String();
}

juce::String KestromAudioProcessor::getParameterID (int index)
{
    return getParameterName (index);
}

juce::String KestromAudioProcessor::getParameterName (int index, int maximumStringLength)
{
    return firstCharacters (getParameterName (index), maximumStringLength);
}

//==============================================================================
float KestromAudioProcessor::getParameter (int index)
{
    const auto* parameter = hostedParameter (index);
    return parameter != nullptr ? parameter->getValue() : 0.0f;
}

void KestromAudioProcessor::setParameter (int index, float newValue)
{
    // In Pro Tools nothing is written before the host has handed over the first state.
    if (awaitingFirstState.load())
        return;

    if (auto* parameter = hostedParameter (index))
        parameter->setValue (newValue);
}

const juce::String KestromAudioProcessor::getParameterText (int index)
{
    const auto* parameter = hostedParameter (index);
    return parameter != nullptr ? parameter->getCurrentValueAsText() : juce::String();
}

juce::String KestromAudioProcessor::getParameterText (int index, int maximumStringLength)
{
    return firstCharacters (getParameterText (index), maximumStringLength);
}

float KestromAudioProcessor::getParameterDefaultValue (int index)
{
    if (hostedPlugin == nullptr)
        return 0.5f;

    const auto* parameter = hostedParameter (index);
    return parameter != nullptr ? parameter->getDefaultValue() : 0.0f;
}

juce::String KestromAudioProcessor::getParameterLabel (int index) const
{
    // The hosted plug-in's own unit label, such as "dB".
    const auto* parameter = hostedParameter (index);
    return parameter != nullptr ? parameter->getLabel() : juce::String();
}

int KestromAudioProcessor::getParameterNumSteps (int index)
{
    return getParameterSteps (index) == twoStateSteps ? twoStateSteps : continuousSteps;
}

bool KestromAudioProcessor::isParameterDiscrete (int index) const
{
    return hostedPlugin != nullptr && isParameterNameValid (index) && getParameterSteps (index) == twoStateSteps;
}

bool KestromAudioProcessor::isParameterAutomatable (int index) const
{
    // A valid name means that the hosted parameter exists.
    return hostedPlugin != nullptr && isParameterNameValid (index) && hostedParameter (index)->isAutomatable();
}

bool KestromAudioProcessor::isParameterOrientationInverted (int) const { return false; }
bool KestromAudioProcessor::isMetaParameter (int) const                { return false; }
