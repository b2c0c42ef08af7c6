#include "JuceAAX_Processor.h"

#include "AAXProcessorFactory.h"
#include "AlgorithmContext.h"
#include "StemFormats.h"

namespace AAXClasses
{
namespace
{
// Room for 1600 MIDI events of up to four bytes each in a block.
constexpr size_t reservedMidiBytes = 16384;

/** Whether `buffer` refers to exactly these channels and samples, and is not marked silent. */
bool refersTo (const juce::AudioBuffer<float>& buffer, float* const* channels, int numChannels, int numSamples)
{
    if (buffer.getNumChannels() != numChannels || buffer.getNumSamples() != numSamples || buffer.hasBeenCleared())
        return false;

    for (int i = 0; i < numChannels; ++i)
        if (buffer.getReadPointer (i) != channels[i])
            return false;

    return true;
}
} // namespace

AAX_IObject* JuceAAX_Processor::Create()
{
    return new JuceAAX_Processor();
}

JuceAAX_Processor::JuceAAX_Processor()
    : pluginInstance (createAAXProcessor())
{
    pluginInstance->setPlayHead (this);
    pluginInstance->addListener (this);
}

JuceAAX_Processor::~JuceAAX_Processor()
{
    pluginInstance.reset();
}

AAX_Result JuceAAX_Processor::Initialize (AAX_IController* controllerToUse)
{
    if (controllerToUse == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    controller = controllerToUse;

    AAX_CSampleRate rate = 0;
    controller->GetSampleRate (&rate);
    sampleRate = rate;

    return EffectInit();
}

AAX_Result JuceAAX_Processor::Uninitialize()
{
    removeAudioProcessorParameters();

    const juce::ScopedLock lock (getPluginInstance().getCallbackLock());
    releaseIfPrepared();
    controller = nullptr;
    return AAX_SUCCESS;
}

void JuceAAX_Processor::releaseIfPrepared()
{
    if (isPrepared)
    {
        isPrepared = false;
        pluginInstance->releaseResources();
    }
}

AAX_Result JuceAAX_Processor::ResetFieldData (AAX_CFieldIndex field, void* data, uint32_t size)
{
    if (data == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    switch (field)
    {
        case JUCEAlgorithmIDs::pluginInstance:
            if (size < sizeof (JuceAAX_Processor*))
                return AAX_ERROR_INVALID_ARGUMENT;

            *static_cast<JuceAAX_Processor**> (data) = this;
            return AAX_SUCCESS;

        case JUCEAlgorithmIDs::preparedFlag:
        {
            const auto result = preparePlugin();

            if (size >= sizeof (int32_t))
                *static_cast<int32_t*> (data) = isPrepared ? 1 : 0;

            return result;
        }

        default:
            std::memset (data, 0, size);
            return AAX_SUCCESS;
    }
}

bool JuceAAX_Processor::fullBusesLayoutFromMainLayout (const juce::AudioProcessor& processor,
                                                       const juce::AudioChannelSet& mainInput,
                                                       const juce::AudioChannelSet& mainOutput,
                                                       juce::AudioProcessor::BusesLayout& fullLayout)
{
    auto layout = processor.getBusesLayout();

    if (layout.inputBuses.size() > 0)
        layout.inputBuses.getReference (0) = mainInput;

    if (layout.outputBuses.size() > 0)
        layout.outputBuses.getReference (0) = mainOutput;

    // The host knows only the main buses; every other bus goes disabled.
    for (int i = 1; i < layout.inputBuses.size(); ++i)
        layout.inputBuses.getReference (i) = juce::AudioChannelSet::disabled();

    for (int i = 1; i < layout.outputBuses.size(); ++i)
        layout.outputBuses.getReference (i) = juce::AudioChannelSet::disabled();

    if (! processor.checkBusesLayoutSupported (layout))
        return false;

   #ifdef JucePlugin_PreferredChannelConfigurations
    const short configurations[][2] = { JucePlugin_PreferredChannelConfigurations };

    if (! juce::AudioProcessor::containsLayout (layout, configurations))
        return false;
   #endif

    fullLayout = layout;
    return true;
}

AAX_Result JuceAAX_Processor::preparePlugin()
{
    auto& processor = getPluginInstance();

    // Audio blocks run under the processor's callback lock: holding it here, no block runs while
    // the buses, the processor and the buffers below change.
    const juce::ScopedLock lock (processor.getCallbackLock());

    if (controller == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    auto inputFormat = AAX_eStemFormat_None, outputFormat = AAX_eStemFormat_None;
    controller->GetInputStemFormat (&inputFormat);
    controller->GetOutputStemFormat (&outputFormat);
    hostOutputChannels = (int) AAX_STEM_FORMAT_CHANNEL_COUNT (outputFormat);
    juce::AudioProcessor::BusesLayout newLayout;

    if (! fullBusesLayoutFromMainLayout (processor, channelSetFromStemFormat (inputFormat),
                                         channelSetFromStemFormat (outputFormat), newLayout))
    {
        releaseIfPrepared();
        return AAX_ERROR_INVALID_ARGUMENT;
    }

    const auto layoutChanged = processor.getBusesLayout() != newLayout;

    if (layoutChanged && ! processor.setBusesLayout (newLayout))
    {
        releaseIfPrepared();
        return AAX_ERROR_INVALID_ARGUMENT;
    }

    if (layoutChanged || ! isPrepared)
    {
        releaseIfPrepared();
        prepareProcessor (lastBufferSize);
        isPrepared = true;
    }

    // Room for the block's channel pointers and its MIDI, so that blocks neither allocate nor resize.
    channelList.resize ((size_t) juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()));
    midiBuffer.ensureSize (reservedMidiBytes);
    firstBlockMidiBuffer.ensureSize (reservedMidiBytes);
    firstBlockSincePreparation = true;

    controller->SetSignalLatency (processor.getLatencySamples());
    return AAX_SUCCESS;
}

void JuceAAX_Processor::prepareProcessor (int blockSize)
{
    auto& processor = getPluginInstance();

    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    maxBufferSize = blockSize;
}

void JuceAAX_Processor::process (const float* const* inputs, float* const* outputs,
                                 int bufferSize, bool bypass, AAX_IMIDINode* midiNodeIn)
{
    auto& processor = getPluginInstance();
    const auto numIns  = processor.getTotalNumInputChannels();
    const auto numOuts = processor.getTotalNumOutputChannels();
    const auto numChannels = juce::jmax (numIns, numOuts);

    // Not prepared (before the first preparation, after a refused one or after uninitialising):
    // the processor is not called and the host hears silence.
    if (! isPrepared || processor.isSuspended() || numChannels == 0)
    {
        for (int i = 0; i < hostOutputChannels; ++i)
            juce::FloatVectorOperations::clear (outputs[i], bufferSize);

        return;
    }

    // The processor works in place on the host's output channels, each first filled with the
    // input of the same index (unless the host passed it in place) or with silence; input
    // channels beyond the outputs are read in place.
    for (int i = 0; i < numOuts; ++i)
    {
        if (i >= numIns)
            juce::FloatVectorOperations::clear (outputs[i], bufferSize);
        else if (outputs[i] != inputs[i])
            std::memcpy (outputs[i], inputs[i], (size_t) bufferSize * sizeof (float));
    }

    auto* const* channels = outputs;

    if (numIns > numOuts)
    {
        for (int i = 0; i < numChannels; ++i)
            channelList[(size_t) i] = i < numOuts ? outputs[i] : const_cast<float*> (inputs[i]);

        channels = channelList.data();
    }

    // The buffer refers to the same channels from block to block until they change.
    if (! refersTo (hostBuffer, channels, numChannels, bufferSize))
        hostBuffer.setDataToReferTo (channels, numChannels, bufferSize);

    // The framework's hosting swaps the MIDI buffer it is given with one of its own every block,
    // so the storage reserved at preparation moves into it and its own comes back. Only its
    // storage before its first block is not one of ours, and may be small: the first block after
    // each preparation uses a buffer of its own, which takes that storage back; every later block
    // gets back storage that an earlier block handed over.
    auto& midi = firstBlockSincePreparation ? firstBlockMidiBuffer : midiBuffer;
    firstBlockSincePreparation = false;
    collectMidi (midi, midiNodeIn, bufferSize);

    if (bufferSize != lastBufferSize)
    {
        lastBufferSize = bufferSize;
        processor.setRateAndBufferSizeDetails (sampleRate, bufferSize);

        if (bufferSize > maxBufferSize)
            prepareProcessor (bufferSize);
    }

    // Requests for the position during the block are answered from one reading of the transport.
    blockPositionKnown = false;
    blockThread.store (juce::Thread::getCurrentThreadId(), std::memory_order_relaxed);
    const juce::ScopeGuard endOfBlock { [this] { blockThread.store (nullptr, std::memory_order_relaxed); } };

    if (bypass || masterBypass.get())
        processor.processBlockBypassed (hostBuffer, midi);
    else
        processor.processBlock (hostBuffer, midi);
}

void JuceAAX_Processor::collectMidi (juce::MidiBuffer& midi, AAX_IMIDINode* midiNodeIn, int bufferSize)
{
    midi.clear();

   #if JucePlugin_WantsMidiInput || JucePlugin_IsMidiEffect
    if (midiNodeIn != nullptr)
    {
        if (const auto* stream = midiNodeIn->GetNodeBuffer())
        {
            for (uint32_t i = 0; i < stream->mBufferSize; ++i)
            {
                const auto& packet = stream->mBuffer[i];
                midi.addEvent (packet.mData, (int) juce::jmin (packet.mLength, (uint32_t) sizeof (packet.mData)),
                               juce::jlimit (0, juce::jmax (0, bufferSize - 1), (int) packet.mTimestamp));
            }
        }
    }
   #else
    juce::ignoreUnused (midiNodeIn, bufferSize);
   #endif
}

juce::Optional<juce::AudioPlayHead::PositionInfo> JuceAAX_Processor::getPosition() const
{
    const auto* transport = controller != nullptr ? controller->GetTransport() : nullptr;

    if (transport == nullptr)
        return {};

    // Outside a block, or on another thread, with a reader of its own.
    if (blockThread.load (std::memory_order_relaxed) != juce::Thread::getCurrentThreadId())
    {
        PositionInfo position;
        TransportPosition().read (*transport, sampleRate, position);
        return position;
    }

    // Within a block, on its thread: read at the first request and kept for the later ones.
    if (! blockPositionKnown)
    {
        blockTransportPosition.read (*transport, sampleRate, blockPosition);
        blockPositionKnown = true;
    }

    return blockPosition;
}
} // namespace AAXClasses
