#include "PluginProcessor.h"

#include "PluginEditor.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

namespace
{
constexpr juce::int32 fourCharCode (const char (&code)[5]) noexcept
{
    return (juce::int32) (((juce::uint32) (juce::uint8) code[0] << 24) | ((juce::uint32) (juce::uint8) code[1] << 16)
                        | ((juce::uint32) (juce::uint8) code[2] << 8)  |  (juce::uint32) (juce::uint8) code[3]);
}

/** The plug-in's own bundle. The framework answers the shared object inside it; a shared object
    in a bundle's Contents/x86_64-linux folder stands for the bundle two folders above that one. */
juce::File ownBundle()
{
    const auto executable = juce::File::getSpecialLocation (juce::File::currentApplicationFile);
    const auto folder = executable.getParentDirectory();

    if (folder.getFullPathName().endsWith ("Contents/x86_64-linux"))
        return folder.getParentDirectory().getParentDirectory();

    return executable;
}

/** The folder under which the maker's plug-ins are installed: the system's common application
    data folder, unless the build names another one. */
juce::File makersRoot()
{
   #ifdef QUORVEL_MAKER_ROOT
    return juce::File (QUORVEL_MAKER_ROOT);
   #else
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
   #endif
}

/** Pro Tools, as the framework recognises it. Its Linux host table has no Pro Tools entry, so
    its rule is applied here to hosts it does not recognise: the executable's file name contains
    "Pro Tools" in any letter case. */
bool isHostProTools()
{
    const auto type = juce::PluginHostType().type;

    if (type != juce::PluginHostType::UnknownHost)
        return type == juce::PluginHostType::AvidProTools;

    return juce::File::getSpecialLocation (juce::File::hostApplicationPath)
               .getFileName().containsIgnoreCase ("Pro Tools");
}

/** The hosted plug-in's VST 2.4 effect, from the framework's VST extension of the instance. */
AEffect* hostedEffectOf (juce::AudioPluginInstance& instance)
{
    struct EffectVisitor final : juce::ExtensionsVisitor
    {
        void visitVSTClient (const VSTClient& client) override { effect = client.getAEffectPtr(); }
        AEffect* effect = nullptr;
    };

    EffectVisitor visitor;
    instance.getExtensions (visitor);
    return visitor.effect;
}

juce::PluginDescription hostedPluginDescription()
{
    juce::PluginDescription description;
    description.name = "Quorvel";
    description.descriptiveName = "Quorvel";
    description.pluginFormatName = "VST";
    description.category = "Synth";
    description.manufacturerName = "Corvane";
    description.version = "1.0.2";
    description.deprecatedUid = fourCharCode ("Quor");
    description.uniqueId = fourCharCode ("Quor");
    description.isInstrument = true;
    description.numInputChannels = 2;
    description.numOutputChannels = 2;
    description.hasSharedContainer = false;
    return description;
}
} // namespace

juce::AudioProcessor::BusesProperties KestromAudioProcessor::stereoBusesStartingInactive()
{
    BusesProperties buses;
    buses.addBus (true, "Input", juce::AudioChannelSet::stereo(), false);
    buses.addBus (false, "Output", juce::AudioChannelSet::stereo(), false);
    return buses;
}

KestromAudioProcessor::KestromAudioProcessor()
    : juce::AudioProcessor (stereoBusesStartingInactive())
{
    siblingPluginPath = ownBundle().getFullPathName().upToLastOccurrenceOf (".", false, false) + ".so";
    vstFolder = makersRoot().getChildFile ("Audio").getChildFile ("Plug-Ins").getChildFile ("VST").getChildFile ("Corvane");
    vstFolderPluginPath = vstFolder.getChildFile ("Quorvel.so").getFullPathName();

    formatManager.addFormat (new juce::VSTPluginFormat());
    hostedDescription = hostedPluginDescription();

    // The bundle beside our own comes first; only when it does not load is the maker's copy tried.
    if (loadHostedPlugin (siblingPluginPath) || loadHostedPlugin (vstFolderPluginPath))
        setUpHostedPlugin();
}

KestromAudioProcessor::~KestromAudioProcessor() = default;

bool KestromAudioProcessor::loadHostedPlugin (const juce::String& bundlePath)
{
    hostedDescription.fileOrIdentifier = bundlePath;
    hostedPlugin = formatManager.createPluginInstance (hostedDescription, getSampleRate(), getBlockSize(), loadError);
    return loadError.isEmpty();
}

void KestromAudioProcessor::setUpHostedPlugin()
{
    hostedPlugin->prepareToPlay (getSampleRate(), getBlockSize());

    if (hostedPlugin->getTotalNumInputChannels() != 2)
        hostedPlugin->setChannelLayoutOfBus (true, 0, juce::AudioChannelSet::stereo());

    if (hostedPlugin->getTotalNumOutputChannels() != 2)
        hostedPlugin->setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::stereo());

    // Only the main buses carry audio: every further bus is switched off. Whatever the hosted
    // plug-in refuses of this it keeps as it was.
    auto layout = hostedPlugin->getBusesLayout();

    for (int i = 1; i < layout.inputBuses.size(); ++i)
        layout.inputBuses.getReference (i) = juce::AudioChannelSet::disabled();

    for (int i = 1; i < layout.outputBuses.size(); ++i)
        layout.outputBuses.getReference (i) = juce::AudioChannelSet::disabled();

    hostedPlugin->setBusesLayout (layout);
    hostedPlugin->setRateAndBufferSizeDetails (getSampleRate(), getBlockSize());
    hostedPlugin->setPlayHead (getPlayHead());
    hostedPlugin->addListener (this);

    vstEffect = hostedEffectOf (*hostedPlugin);

    // Asked once so that the hosted plug-in knows its editor's size early; the answer is not needed.
    ERect* editorRect = nullptr;
    vstEffect->dispatcher (vstEffect, effEditGetRect, 0, 0, &editorRect, 0.0f);

    numParameters = vstEffect->numParams;
    wrapperIsAAX = wrapperType == wrapperType_AAX;
    buildParameterTable();

    awaitingFirstState = isHostProTools();
}

//==============================================================================
const juce::String KestromAudioProcessor::getName() const
{
    return "Quorvel";
}

juce::StringArray KestromAudioProcessor::getAlternateDisplayNames() const
{
    return { "Quorvel" };
}

juce::int32 KestromAudioProcessor::getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet&,
                                                                   const juce::AudioChannelSet&,
                                                                   bool idForAudioSuite) const
{
    return idForAudioSuite ? fourCharCode ("Qvas") : fourCharCode ("Qvst");
}

//==============================================================================
void KestromAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    if (hostedPlugin != nullptr)
        hostedPlugin->prepareToPlay (sampleRate, samplesPerBlock);

    if (getBusesLayout().getMainInputChannelSet() == juce::AudioChannelSet::mono())
        monoInput = true;

    prepareOwnScratchChannels (juce::jmax (4, getTotalNumOutputChannels()), juce::jmax (0, samplesPerBlock));
}

void KestromAudioProcessor::prepareOwnScratchChannels (int numChannels, int numSamples)
{
    ownScratchChannels.setSize (numChannels, numSamples, false, false, true);

    for (int c = 0; c < numChannels; ++c)
        juce::FloatVectorOperations::clear (ownScratchChannels.getWritePointer (c), numSamples);

    scratchChannels.resize ((size_t) numChannels);
}

void KestromAudioProcessor::releaseResources()
{
}

void KestromAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const juce::ScopedNoDenormals noDenormals;

    // The hosted plug-in processes a scratch buffer of at least four channels: the main input in
    // channels 0 and 1 (channel 0 twice for a mono input), silence above; the first output
    // channels of the scratch go back to the block. Those scratch channels are the block's own
    // channels, processed in place, so nothing is copied back; the others are channels of our own.
    // Only channels the block has are read and written, whatever the layout claims.
    const auto ins  = getTotalNumInputChannels();
    const auto outs = getTotalNumOutputChannels();
    const auto n = buffer.getNumSamples();
    const auto blockChannels = buffer.getNumChannels();
    const auto numScratchChannels = juce::jmax (4, outs);
    const auto lentChannels = juce::jmin (outs, blockChannels);
    const auto secondInput = monoInput ? 0 : 1;

    // The block's channel c holds input channel c already; the framework's channel operations
    // keep a block marked silent silent.
    if (n > 0)
    {
        for (int c = 0; c < lentChannels; ++c)
        {
            if (ins == 0 || c >= 2)
                buffer.clear (c, 0, n);
            else if (c == 1 && secondInput != 1)
                buffer.copyFrom (1, 0, buffer, secondInput, 0, n);
        }
    }

    if (hostedPlugin == nullptr)
        return;

    // Only a caller that skipped the preparation for this block gets its channels here.
    if (numScratchChannels > ownScratchChannels.getNumChannels() || n > ownScratchChannels.getNumSamples())
        prepareOwnScratchChannels (numScratchChannels, n);

    // The framework hands its plug-in only the channels below this count; any other channel of
    // our own keeps the silence it was prepared with.
    const auto reachedChannels = juce::jmax (vstEffect->numInputs, vstEffect->numOutputs);
    const auto inputIsSilent = ins == 0 || buffer.hasBeenCleared();

    // The scratch buffer refers to the same channels from block to block until they change.
    auto channelsChanged = scratchBuffer.hasBeenCleared() || numScratchChannels != scratchBuffer.getNumChannels()
                            || n != scratchBuffer.getNumSamples();

    for (int c = 0; c < numScratchChannels; ++c)
    {
        auto* channel = c < lentChannels ? buffer.getWritePointer (c) : ownScratchChannels.getWritePointer (c);

        if (scratchChannels[(size_t) c] != channel)
        {
            scratchChannels[(size_t) c] = channel;
            channelsChanged = true;
        }

        if (c < lentChannels)
            continue;

        const auto source = c == 0 ? 0 : secondInput;

        if (c < 2 && ! inputIsSilent && source < blockChannels)
            juce::FloatVectorOperations::copy (channel, buffer.getReadPointer (source), n);
        else if (c < 2 || c < reachedChannels)
            juce::FloatVectorOperations::clear (channel, n);
    }

    if (channelsChanged)
        scratchBuffer.setDataToReferTo (scratchChannels.data(), numScratchChannels, n);

    hostedPlugin->processBlock (scratchBuffer, midiMessages);
}

double KestromAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool KestromAudioProcessor::acceptsMidi() const            { return true; }
bool KestromAudioProcessor::producesMidi() const           { return false; }
bool KestromAudioProcessor::isMidiEffect() const           { return false; }

void KestromAudioProcessor::setPlayHead (juce::AudioPlayHead* newPlayHead)
{
    if (hostedPlugin != nullptr)
        hostedPlugin->setPlayHead (newPlayHead);
}

//==============================================================================
juce::AudioProcessorEditor* KestromAudioProcessor::createEditor()
{
    if (hostedPlugin != nullptr)
    {
        // The hosted plug-in's own window, which stays the hosted instance's active editor
        // until it is deleted; none when the hosted plug-in has no editor.
        auto* editor = hostedPlugin->createEditorIfNeeded();

        if (editor != nullptr)
            editor->setResizable (false, false);

        return editor;
    }

    return new KestromAudioProcessorEditor (*this);
}

bool KestromAudioProcessor::hasEditor() const
{
    return true;
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KestromAudioProcessor();
}
