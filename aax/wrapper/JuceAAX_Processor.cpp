/*
 * Connects the host's effect parameters with one framework processor. Initialize stores the
 * controller and sample rate, the reset of the prepared flag in ResetFieldData prepares the
 * processor for the current stem formats, and process then runs blocks in place on the output
 * channels. The object is also the processor's play head and answers position requests from the
 * host's transport. The remembered block sizes link the two halves: preparation uses the last one
 * seen, and a block larger than the prepared maximum causes a new preparation.
 */
#include "JuceAAX_Processor.h"

#include "AAXProcessorFactory.h"
#include "AlgorithmContext.h"
#include "StemFormats.h"

namespace AAXClasses
{
namespace
{
// The unit of the transport's tick positions: 1440000 ticks are 1.5 quarter notes.
constexpr int ticksPerQuarterNote = 960000;

// Pull-down divides the base rate by 1.001, so 30 becomes about 29.97 frames per second. Drop
// changes only how frames are numbered, not the effective rate. An undeclared or unknown rate
// gives an empty result.
juce::Optional<juce::AudioPlayHead::FrameRate> frameRateFromTimeCode (AAX_EFrameRate rate)
{
    using FrameRate = juce::AudioPlayHead::FrameRate;

    switch (rate)
    {
        case AAX_eFrameRate_24Frame:       return FrameRate().withBaseRate (24);
        case AAX_eFrameRate_23976:         return FrameRate().withBaseRate (24).withPullDown();
        case AAX_eFrameRate_25Frame:       return FrameRate().withBaseRate (25);
        case AAX_eFrameRate_30NonDrop:     return FrameRate().withBaseRate (30);
        case AAX_eFrameRate_30DropFrame:   return FrameRate().withBaseRate (30).withDrop();
        case AAX_eFrameRate_2997NonDrop:   return FrameRate().withBaseRate (30).withPullDown();
        case AAX_eFrameRate_2997DropFrame: return FrameRate().withBaseRate (30).withPullDown().withDrop();
        case AAX_eFrameRate_Undeclared:    break;
    }

    return {};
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
    // Destroyed by hand while this object is still whole, because the processor holds it as play
    // head and listener and may call it during its own destruction.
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

// The controller pointer is cleared last. From then on preparePlugin returns an error and
// getPosition returns nothing, until Initialize is called again.
AAX_Result JuceAAX_Processor::Uninitialize()
{
    removeAudioProcessorParameters();
    releaseIfPrepared();
    controller = nullptr;
    return AAX_SUCCESS;
}

void JuceAAX_Processor::releaseIfPrepared()
{
    // The flag pairs each release with a preparation, so repeated calls do not release the
    // processor twice.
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
            // Preparation happens as a side effect of resetting this field. The flag is written
            // after it, also on failure, so the context then holds 0 if the processor ended up
            // unprepared.
            const auto result = preparePlugin();

            if (size >= sizeof (int32_t))
                *static_cast<int32_t*> (data) = isPrepared ? 1 : 0;

            return result;
        }

        default:
            // Fields without a case of their own, such as the meter placeholder, start as zero
            // bytes.
            std::memset (data, 0, size);
            return AAX_SUCCESS;
    }
}

// Builds a complete layout from the two main formats and checks it without changing the processor.
// For a stereo pair on a processor with a second input bus, the inputs become stereo and disabled.
// The result is written to fullLayout only on success; on false the caller's layout is untouched.
bool JuceAAX_Processor::fullBusesLayoutFromMainLayout (const juce::AudioProcessor& processor,
                                                       const juce::AudioChannelSet& mainInput,
                                                       const juce::AudioChannelSet& mainOutput,
                                                       juce::AudioProcessor::BusesLayout& fullLayout)
{
    auto layout = processor.getBusesLayout();

    // A side without buses has nowhere to put its main set, so that set is ignored.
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

    // The plug-in's fixed list of channel counts, when it has one, narrows what the processor
    // itself accepts.
    if (! juce::AudioProcessor::containsLayout (layout, configurations))
        return false;
   #endif

    fullLayout = layout;
    return true;
}

// Matches the processor to the controller's stem formats and prepares it if needed. It may run
// repeatedly: with the same layout and a prepared processor, only the latency is reported again.
AAX_Result JuceAAX_Processor::preparePlugin()
{
    if (controller == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    auto inputFormat = AAX_eStemFormat_None, outputFormat = AAX_eStemFormat_None;
    controller->GetInputStemFormat (&inputFormat);
    controller->GetOutputStemFormat (&outputFormat);

    auto& processor = getPluginInstance();
    juce::AudioProcessor::BusesLayout newLayout;

    if (! fullBusesLayoutFromMainLayout (processor, channelSetFromStemFormat (inputFormat),
                                         channelSetFromStemFormat (outputFormat), newLayout))
    {
        // A refused layout also ends any earlier preparation, so the prepared flag does not go on
        // describing the old formats.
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

    // Read after preparation, since a processor may set its latency in prepareToPlay.
    controller->SetSignalLatency (processor.getLatencySamples());
    return AAX_SUCCESS;
}

void JuceAAX_Processor::prepareProcessor (int blockSize)
{
    auto& processor = getPluginInstance();

    // The rate and block size are set first, so the processor's own getters already return the new
    // values inside prepareToPlay.
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    maxBufferSize = blockSize;

    // Room for the block's channel pointers and a generous amount of MIDI, so that blocks after
    // preparation neither allocate nor resize.
    channelList.resize ((size_t) juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()));
    midiBuffer.ensureSize (16384);
}

void JuceAAX_Processor::process (const float* const* inputs, float* const* outputs,
                                 int bufferSize, bool bypass, AAX_IMIDINode* midiNodeIn)
{
    auto& processor = getPluginInstance();
    const auto numIns  = processor.getTotalNumInputChannels();
    const auto numOuts = processor.getTotalNumOutputChannels();
    const auto numChannels = juce::jmax (numIns, numOuts);

    // A suspended processor is not called; its outputs are silenced so that the host does not play
    // whatever was in them.
    if (processor.isSuspended())
    {
        for (int i = 0; i < numOuts; ++i)
            juce::FloatVectorOperations::clear (outputs[i], bufferSize);

        return;
    }

    // prepareProcessor alone sizes the list, and growing it here would allocate during a block. It
    // is empty before the first preparation.
    if (numChannels == 0 || (size_t) numChannels > channelList.size())
        return;

    // The processor works in place on the host's output channels, each first filled with the
    // input of the same index or with silence; input channels beyond the outputs are read in place.
    for (int i = 0; i < numChannels; ++i)
    {
        // With two inputs and one output, channel 0 is the output holding a copy of input 0, and
        // channel 1 points at input 1. With one input and two outputs, channel 1 is the second
        // output, cleared.
        if (i < numOuts)
        {
            channelList[(size_t) i] = outputs[i];

            if (i < numIns)
                std::memcpy (outputs[i], inputs[i], (size_t) bufferSize * sizeof (float));
            else
                juce::FloatVectorOperations::clear (outputs[i], bufferSize);
        }
        else
        {
            channelList[(size_t) i] = const_cast<float*> (inputs[i]);
        }
    }

    // The buffer refers to the host's memory and copies no samples, so the outputs are complete as
    // soon as the processor returns.
    juce::AudioBuffer<float> buffer (channelList.data(), numChannels, bufferSize);
    midiBuffer.clear();

   #if JucePlugin_WantsMidiInput || JucePlugin_IsMidiEffect
    if (midiNodeIn != nullptr)
    {
        if (const auto* stream = midiNodeIn->GetNodeBuffer())
        {
            for (uint32_t i = 0; i < stream->mBufferSize; ++i)
            {
                const auto& packet = stream->mBuffer[i];
                // The length is held to the packet's data array and the time to the block: in a
                // block of 512 samples a timestamp of 600 becomes 511. The inner jmax keeps the
                // upper limit at 0 for an empty block.
                midiBuffer.addEvent (packet.mData, (int) juce::jmin (packet.mLength, (uint32_t) sizeof (packet.mData)),
                                     juce::jlimit (0, juce::jmax (0, bufferSize - 1), (int) packet.mTimestamp));
            }
        }
    }
   #else
    juce::ignoreUnused (midiNodeIn);
   #endif

    // A new size no larger than the prepared maximum only updates the processor's details; a
    // larger one prepares again. After preparation for 1024, a block of 512 takes the first way
    // and one of 2048 the second. The size is also remembered for the next preparePlugin.
    if (bufferSize != lastBufferSize)
    {
        lastBufferSize = bufferSize;
        processor.setRateAndBufferSizeDetails (sampleRate, bufferSize);

        if (bufferSize > maxBufferSize)
            prepareProcessor (bufferSize);
    }

    // Either source is enough: the bypass state passed in for this block or the plug-in's own
    // master bypass.
    if (bypass || masterBypass.get())
        processor.processBlockBypassed (buffer, midiBuffer);
    else
        processor.processBlock (buffer, midiBuffer);
}

// Each value is set only if the transport call behind it succeeds, so the processor can tell an
// unknown value from a zero. Without a controller or transport the whole position is empty.
juce::Optional<juce::AudioPlayHead::PositionInfo> JuceAAX_Processor::getPosition() const
{
    const auto* transport = controller != nullptr ? controller->GetTransport() : nullptr;

    if (transport == nullptr)
        return {};

    PositionInfo info;

    if (double bpm = 0; transport->GetCurrentTempo (&bpm) == AAX_SUCCESS)
        info.setBpm (bpm);

    int32_t numerator = 4, denominator = 4;
    const auto hasMeter = transport->GetCurrentMeter (&numerator, &denominator) == AAX_SUCCESS;

    if (hasMeter)
        info.setTimeSignature (TimeSignature { (int) numerator, (int) denominator });

    bool playing = false;
    info.setIsPlaying (transport->IsTransportPlaying (&playing) == AAX_SUCCESS && playing);

    int64_t samplePosition = 0;
    const auto hasSamplePosition = transport->GetCurrentNativeSampleLocation (&samplePosition) == AAX_SUCCESS;

    if (hasSamplePosition)
    {
        info.setTimeInSamples (samplePosition);
        // 96000 samples at a rate of 48000 give 2 seconds. The test avoids dividing by a rate that
        // was never set.
        info.setTimeInSeconds (sampleRate > 0 ? (double) samplePosition / sampleRate : 0.0);
    }

    int64_t ticks = 0;
    const auto hasTicks = transport->GetCurrentTickPosition (&ticks) == AAX_SUCCESS;

    if (hasTicks)
        info.setPpqPosition ((double) ticks / ticksPerQuarterNote);

    bool looping = false;
    int64_t loopStart = 0, loopEnd = 0;

    if (transport->GetCurrentLoopPosition (&looping, &loopStart, &loopEnd) == AAX_SUCCESS)
    {
        info.setIsLooping (looping);
        info.setLoopPoints (LoopPoints { (double) loopStart / ticksPerQuarterNote, (double) loopEnd / ticksPerQuarterNote });
    }

    auto timeCodeRate = AAX_eFrameRate_Undeclared;
    int32_t timeCodeOffset = 0;

    if (transport->GetTimeCodeInfo (&timeCodeRate, &timeCodeOffset) == AAX_SUCCESS)
    {
        info.setFrameRate (frameRateFromTimeCode (timeCodeRate));
        const auto rate = info.getFrameRate().hasValue() ? info.getFrameRate()->getEffectiveRate() : 0.0;
        // The offset counts frames, so the effective rate turns it into seconds: 90000 frames at
        // 25 per second are 3600 seconds. Without a rate the division is left out.
        info.setEditOriginTime (rate != 0.0 ? timeCodeOffset / rate : (double) timeCodeOffset);
    }

    int32_t bars = 0, beats = 0;
    int64_t displayTicks = 0;

    // The bar and beat are looked up for a sample position, so they cannot be asked for without
    // one.
    if (hasSamplePosition && transport->GetBarBeatPosition (&bars, &beats, &displayTicks, samplePosition) == AAX_SUCCESS)
    {
        info.setBarCount (bars);

        if (hasMeter && hasTicks && denominator > 0)
        {
            // Beats count from 1 and last 4 / denominator quarter notes. In 4/4, beat 3 plus
            // 240000 ticks is 2 * 960000 + 240000 = 2160000 ticks into the bar; at tick 6000000
            // the bar began at 3840000, quarter note 4. The early cast keeps the product in 64
            // bits.
            const auto ticksSinceBar = (int64_t) (beats - 1) * 4 * ticksPerQuarterNote / denominator + displayTicks;

            // A bar start that would fall before tick 0 is left unset.
            if (ticksSinceBar <= ticks)
                info.setPpqPositionOfLastBarStart ((double) (ticks - ticksSinceBar) / ticksPerQuarterNote);
        }
    }

    return info;
}
} // namespace AAXClasses
