// The plug-in's description: one effect with one component per stem-format pair that both the
// host and the processor take, and the plug-in's settings.
#include "AlgorithmContext.h"
#include "AAXProcessorFactory.h"
#include "JuceAAX_GUI.h"
#include "JuceAAX_Processor.h"
#include "StemFormats.h"

#include <AAX_IDescription.h>

#include <juce_audio_processors/juce_audio_processors.h>

namespace AAXClasses
{
namespace
{
/** Whether the host can run `format`: by the value it reports for it when it reports support per
    format, otherwise the formats up to 7.1 DTS (stem index 12). */
bool hostSupportsStemFormat (const AAX_IFeatureInfo* stemFormatFeature, AAX_EStemFormat format)
{
    // The host's own report is used only when the feature object exists. With none, the stem index
    // at the end decides.
    if (stemFormatFeature != nullptr)
    {
        auto level = AAX_eSupportLevel_Uninitialized;

        // A failed query, or a level other than by-property, says nothing about single formats, so
        // it also ends at the stem index test.
        if (stemFormatFeature->SupportLevel (&level) == AAX_SUCCESS && level == AAX_eSupportLevel_ByProperty)
        {
            AAX_CPropertyValue value = 0;

            // The stem format's own value doubles as the property ID. A property that is found
            // settles the answer either way, so a format with a low index is still refused if the
            // host reports it as anything but supported. A property that is absent leaves the
            // decision to the index.
            if (const auto* properties = stemFormatFeature->AcquireProperties())
                if (properties->GetProperty (static_cast<AAX_EProperty> (format), &value))
                    return value == AAX_eSupportLevel_Supported;
        }
    }

    return AAX_STEM_FORMAT_INDEX (format) <= 12;
}

// Declares the context fields, collects the properties of one format pair, and attaches the
// process procedure to them. The field numbers come from the positions in JUCEAlgorithmContext, so
// the kind and size declared for each field here must agree with the type of its slot there.
void describeComponent (AAX_IComponentDescriptor& component, juce::AudioProcessor& processor,
                        const juce::AudioProcessor::BusesLayout& layout,
                        AAX_EStemFormat inputFormat, AAX_EStemFormat outputFormat)
{
    using namespace JUCEAlgorithmIDs;

    component.AddAudioIn (inputChannels);
    component.AddAudioOut (outputChannels);
    component.AddAudioBufferLength (bufferSize);
    // The port carries an int32_t because the context slot is read as a pointer to one.
    component.AddDataInPort (bypass, sizeof (int32_t), AAX_eDataInPortType_Buffered);
   #if JucePlugin_WantsMidiInput || JucePlugin_IsMidiEffect
    // The mask 0xffff has all 16 bits set, one for each MIDI channel. The same preprocessor
    // condition guards the reading of this node in JuceAAX_Processor::process, so the two have to
    // change together.
    component.AddMIDINode (midiNodeIn, AAX_eMIDINodeType_LocalInput, JucePlugin_Name, 0xffff);
   #endif
   #if JucePlugin_ProducesMidiOutput || JucePlugin_IsSynth || JucePlugin_IsMidiEffect
    component.AddMIDINode (midiNodeOut, AAX_eMIDINodeType_LocalOutput, JucePlugin_Name " Out", 0xffff);
   #endif
    // Private data is filled through JuceAAX_Processor::ResetFieldData: this field receives the
    // instance pointer, and the reset of the next one, the prepared flag, is what prepares the
    // processor.
    component.AddPrivateData (pluginInstance, sizeof (JuceAAX_Processor*), AAX_ePrivateDataOptions_DefaultOptions);
    component.AddPrivateData (preparedFlag, sizeof (int32_t), AAX_ePrivateDataOptions_DefaultOptions);
    component.AddPrivateData (meterTapBuffers, sizeof (AAX_CContextSlot), AAX_ePrivateDataOptions_DefaultOptions);

    auto* properties = component.NewPropertyMap();
    properties->AddProperty (AAX_eProperty_ManufacturerID, (AAX_CPropertyValue) JucePlugin_AAXManufacturerCode);
    properties->AddProperty (AAX_eProperty_ProductID, (AAX_CPropertyValue) JucePlugin_AAXProductId);
    // The macro says whether bypass is disabled, so it is negated: 0 becomes 1, meaning the effect
    // can be bypassed. The multi-mono property below is turned round in the same way.
    properties->AddProperty (AAX_eProperty_CanBypass, ! JucePlugin_AAXDisableBypass);
    properties->AddProperty (AAX_eProperty_InputStemFormat, (AAX_CPropertyValue) inputFormat);
    properties->AddProperty (AAX_eProperty_OutputStemFormat, (AAX_CPropertyValue) outputFormat);

    const auto mainInput  = layout.getMainInputChannelSet();
    const auto mainOutput = layout.getMainOutputChannelSet();
    // The ID is asked for each pair of main channel sets, and the last argument selects between
    // the native ID (false) and the AudioSuite ID (true).
    properties->AddProperty (AAX_eProperty_PlugInID_Native,
                             (AAX_CPropertyValue) processor.getAAXPluginIDForMainBusConfig (mainInput, mainOutput, false));
    properties->AddProperty (AAX_eProperty_PlugInID_AudioSuite,
                             (AAX_CPropertyValue) processor.getAAXPluginIDForMainBusConfig (mainInput, mainOutput, true));
    properties->AddProperty (AAX_eProperty_Constraint_MultiMonoSupport, ! JucePlugin_AAXDisableMultiMono);

    // The processor has no second input bus, so the side-chain field is a placeholder.
    component.AddPrivateData (sideChainBuffers, sizeof (AAX_CContextSlot), AAX_ePrivateDataOptions_DefaultOptions);

    component.AddProcessProc_Native (algorithmProcessCallback, properties);
}

/** The plug-in name first, then the processor's alternate names, without exact repeats. */
juce::StringArray displayNames (const juce::AudioProcessor& processor)
{
    juce::StringArray names (JucePlugin_Name);
    names.addArray (processor.getAlternateDisplayNames());
    // False keeps the comparison case sensitive, so "Gain" and "GAIN" would both stay. The first
    // of several equal names is the one kept, which leaves the plug-in name in front.
    names.removeDuplicates (false);
    return names;
}

// The framework marks its index-based parameter calls as deprecated. The warning is silenced
// around this one function only.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
/** Whether any of the processor's indexed parameters has a meter category. */
bool hasMeterParameters (juce::AudioProcessor& processor)
{
    const auto numParameters = processor.getNumParameters();

    for (int i = 0; i < numParameters; ++i)
    {
        const auto category = processor.getParameterCategory (i);

        // Categories are tested by exclusion: whatever is not generic, input gain or output gain
        // counts as a meter. The first such parameter ends the search, and a processor without
        // parameters gives false.
        if (category != juce::AudioProcessorParameter::genericParameter
            && category != juce::AudioProcessorParameter::inputGain
            && category != juce::AudioProcessorParameter::outputGain)
            return true;
    }

    return false;
}
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

void describeEffect (AAX_IEffectDescriptor& descriptor, const AAX_IFeatureInfo* stemFormatFeature)
{
    // A temporary processor, made only to be asked about its buses, names and IDs. It is destroyed
    // when this function returns, so nothing described here may keep a reference to it.
    const auto processor = createAAXProcessor();

    const auto numInputBuses  = processor->getBusCount (true);
    const auto numOutputBuses = processor->getBusCount (false);

    for (const auto& name : displayNames (*processor))
        descriptor.AddName (name.toRawUTF8());

    descriptor.AddCategory (JucePlugin_AAXCategory);

    // Every parameter's category is asked, in every build, as the framework does to describe its
    // meters. This stand-in has no meter interface: the plug-in's parameters all have the
    // generic category, so there is nothing to describe.
    const auto hasMeters = hasMeterParameters (*processor);
    // Checked in debug builds only; the quiet form also keeps the variable from counting as unused
    // in release builds.
    jassertquiet (! hasMeters);

    descriptor.AddProcPtr (JuceAAX_GUI::Create, kAAX_ProcPtrID_Create_EffectGUI);
    descriptor.AddProcPtr (JuceAAX_Processor::Create, kAAX_ProcPtrID_Create_EffectParameters);

    // A side without buses is tried with no format at all.
    const auto formatsForBuses = [] (int numBuses)
    {
        return numBuses > 0 ? std::vector<AAX_EStemFormat> (aaxFormats.begin(), aaxFormats.end())
                            : std::vector<AAX_EStemFormat> { AAX_eStemFormat_None };
    };

    // Every input format is paired with every output format. With n formats, a processor with
    // buses on both sides tries n times n pairs, one without input buses tries n, and one without
    // any buses tries the single pair of None and None.
    for (const auto inputFormat : formatsForBuses (numInputBuses))
    {
        for (const auto outputFormat : formatsForBuses (numOutputBuses))
        {
            if (! hostSupportsStemFormat (stemFormatFeature, inputFormat)
                || ! hostSupportsStemFormat (stemFormatFeature, outputFormat))
                continue;

            juce::AudioProcessor::BusesLayout layout;

            // JuceAAX_Processor::preparePlugin applies this same function to the live instance, so
            // description and preparation follow one rule for which pairs are accepted. Any change
            // to the rule reaches both.
            if (! JuceAAX_Processor::fullBusesLayoutFromMainLayout (*processor, channelSetFromStemFormat (inputFormat),
                                                                    channelSetFromStemFormat (outputFormat), layout))
                continue;

            // Without a descriptor from the host this pair is passed over and the others are still
            // tried.
            if (auto* component = descriptor.NewComponentDescriptor())
            {
                describeComponent (*component, *processor, layout, inputFormat, outputFormat);
                descriptor.AddComponent (component);
            }
        }
    }
}
} // namespace
} // namespace AAXClasses

// Describes the whole plug-in into the collection that registerPlugin hands in. An exception, for
// instance from the plug-in's constructor, passes through to registerPlugin, which then empties
// the kept effects.
AAX_Result GetEffectDescriptions (AAX_ICollection* collection)
{
    using namespace AAXClasses;

    // Declared first and so destroyed last, after the temporary processor and the feature object
    // are gone.
    const ScopedMessageThread framework;

    const AAX_IFeatureInfo* stemFormatFeature = nullptr;

    if (auto* host = collection->DescriptionHost())
        stemFormatFeature = host->AcquireFeatureProperties (AAXATTR_ClientFeature_StemFormat);

    // Takes ownership of the acquired feature, so it is deleted on every way out, including the
    // early return below. The raw pointer stays usable for describeEffect until then.
    const std::unique_ptr<const AAX_IFeatureInfo> featureOwner (stemFormatFeature);

    auto* descriptor = collection->NewDescriptor();

    if (descriptor == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    // The descriptor is filled completely before AddEffect passes it to the collection.
    describeEffect (*descriptor, stemFormatFeature);

    collection->AddEffect (JucePlugin_AAXIdentifier, descriptor);
    collection->SetManufacturerName (JucePlugin_Manufacturer);
    collection->AddPackageName (JucePlugin_Desc);
    collection->AddPackageName (JucePlugin_Name);
    collection->SetPackageVersion (JucePlugin_VersionCode);

    return AAX_SUCCESS;
}
