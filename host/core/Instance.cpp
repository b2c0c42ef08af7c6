/*
 * Runs one plug-in instance from creation to teardown. The constructor copies the effect's record,
 * sets up the controller from the component's stem formats and creates the effect parameters;
 * `initialise` then starts them and builds the algorithm context. `process` relies on what
 * `initialise` checked and built, so it tests nothing itself. The `initialised` flag decides
 * whether the destructor still owes the plug-in an `Uninitialize`.
 */
#include "Instance.h"

#include "Labels.h"

#include <stdexcept>

namespace aaxhost
{

namespace
{
const AAX_SComponentRecord& firstComponent (const AAX_SEffectRecord& effect)
{
    if (effect.components.empty())
        throw std::runtime_error ("effect " + effect.identifier + " has no component");

    return effect.components.front();
}

/** The component's stem format property `id`, the last value added for it; none without one. */
AAX_EStemFormat stemFormat (const AAX_SComponentRecord& component, AAX_EProperty id)
{
    auto format = AAX_eStemFormat_None;

    for (const auto& [property, value] : component.properties)
        if (property == id)
            format = AAX_EStemFormat (uint32_t (value));

    return format;
}

AAX_IEffectParameters* createEffectParameters (const Bundle& bundle, const AAX_SEffectRecord& effect)
{
    // The procedure of id 0 makes the effect parameters: the object is one, as the ABI promises.
    return static_cast<AAX_IEffectParameters*> (bundle.createObject (effect.identifier, kAAX_ProcPtrID_Create_EffectParameters,
                                                                     "effect parameters"));
}
} // namespace

// `component` must refer into the member `record`, not into `effect`, so that the caller's record
// may go away. The members are initialised in the order the class declares them, which puts
// `record` first.
Instance::Instance (const Bundle& bundle, const AAX_SEffectRecord& effect)
    : record (effect),
      component (firstComponent (record)),
      hostController (stemFormat (component, AAX_eProperty_InputStemFormat), stemFormat (component, AAX_eProperty_OutputStemFormat)),
      parameters (createEffectParameters (bundle, record))
{
}

Instance::~Instance()
{
    if (initialised)
        parameters->Uninitialize();
}

void Instance::initialise (double sampleRate, int maxBlockSize)
{
    if (initialised)
        throw std::logic_error ("the instance is initialised already");

    if (component.processProc == nullptr)
        throw std::runtime_error ("effect " + record.identifier + " has no native process procedure");

    // Set before `Initialize`, so the rate is in place when the plug-in receives the controller.
    hostController.setSampleRate (sampleRate);

    if (const auto result = parameters->Initialize (&hostController); result != AAX_SUCCESS)
        throw std::runtime_error ("Initialize of effect " + record.identifier + " failed with result " + resultText (result));

    // Set before the context is built: if that throws, the destructor still uninitialises the
    // parameters.
    initialised = true;
    rate = sampleRate;
    blockSize = maxBlockSize;
    context = std::make_unique<AlgorithmContext> (component, numInputChannels(), numOutputChannels(), maxBlockSize);
    context->resetPrivateData (*parameters);
}

void Instance::process (const float* const* inputs, float* const* outputs, int numSamples,
                        AAX_CMidiPacket* packets, uint32_t numPackets, bool bypass) noexcept
{
    context->prepareBlock (inputs, numSamples, packets, numPackets, bypass);

    // The procedure takes a range of context pointers, begin and end; this one holds a single
    // context, so the end is one past it.
    void* const instances[] = { context->slots() };
    component.processProc (instances, instances + 1);

    context->copyOutputs (outputs, numSamples);
}

void Instance::uninitialise()
{
    if (! initialised)
        throw std::logic_error ("the instance is not initialised");

    // Cleared before the call, so the destructor does not uninitialise a second time when the
    // plug-in answers an error and this throws.
    initialised = false;

    if (const auto result = parameters->Uninitialize(); result != AAX_SUCCESS)
        throw std::runtime_error ("Uninitialize of effect " + record.identifier + " failed with result " + resultText (result));
}

int Instance::numInputChannels() const noexcept
{
    return int (AAX_STEM_FORMAT_CHANNEL_COUNT (hostController.inputFormat()));
}

int Instance::numOutputChannels() const noexcept
{
    return int (AAX_STEM_FORMAT_CHANNEL_COUNT (hostController.outputFormat()));
}

uint32_t Instance::postedMidiPackets() const noexcept
{
    // Before `initialise` there is no context and the count is 0; after `uninitialise` the context
    // remains, and so does its count.
    return context == nullptr ? 0 : context->postedMidiPackets();
}

} // namespace aaxhost
