// The effect-parameters object of one plug-in instance: owns the plug-in's processor, prepares it
// from the host's formats, runs its audio blocks and is its play head.
#pragma once

#include "MessageThread.h"
#include "TransportPosition.h"

#include <AAX_IInstance.h>
#include <AAX_IMIDINode.h>
#include <LiveObjects.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <vector>

namespace AAXClasses
{
class JuceAAX_Processor final : public AAX_IEffectParameters,
                                public juce::AudioPlayHead,
                                private juce::AudioProcessorListener
{
public:
    /** The creation procedure for procedure id 0. */
    static AAX_IObject* Create();

    ~JuceAAX_Processor() override;

    AAX_Result Initialize (AAX_IController* controller) override;
    AAX_Result Uninitialize() override;
    AAX_Result ResetFieldData (AAX_CFieldIndex field, void* data, uint32_t size) override;

    /** The host transport's position. During a block, on the block's thread, every request is
        answered from one reading of the transport at the block's first request. */
    juce::Optional<PositionInfo> getPosition() const override;

    /** One audio block on the audio thread; the caller holds the processor's callback lock,
        which every preparation and release holds too. While the instance is not prepared the
        host's output channels are cleared and the processor is not called. */
    void process (const float* const* inputs, float* const* outputs, int bufferSize, bool bypass, AAX_IMIDINode* midiNodeIn);

    juce::AudioProcessor& getPluginInstance() const noexcept { return *pluginInstance; }

    /** Turns the host's stem formats into a full layout of `processor`'s buses; false when the
        processor's buses or its preferred channel configurations do not take them. */
    static bool fullBusesLayoutFromMainLayout (const juce::AudioProcessor& processor,
                                               const juce::AudioChannelSet& mainInput,
                                               const juce::AudioChannelSet& mainOutput,
                                               juce::AudioProcessor::BusesLayout& fullLayout);

private:
    JuceAAX_Processor();

    AAX_Result preparePlugin();
    void releaseIfPrepared();
    void prepareProcessor (int blockSize);
    void collectMidi (juce::MidiBuffer& midi, AAX_IMIDINode* midiNodeIn, int bufferSize);

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    // The message thread must outlive the processor, which needs it to load and close what it hosts.
    ScopedMessageThread messageThread;
    aax_library::LiveObject liveObject;
    std::unique_ptr<juce::AudioProcessor> pluginInstance;

    AAX_IController* controller = nullptr;
    double sampleRate = 0.0;
    int lastBufferSize = 1024;      // the block size of the last block, 1024 until one arrives
    int maxBufferSize = 1024;       // the block size of the most recent preparation
    bool isPrepared = false;
    int hostOutputChannels = 0;     // the channel count of the host's output stem format

    // The blocks' MIDI: the first block after each preparation uses its own buffer (see process).
    juce::MidiBuffer midiBuffer, firstBlockMidiBuffer;
    bool firstBlockSincePreparation = true;
    std::vector<float*> channelList;        // for blocks with more input than output channels
    juce::AudioBuffer<float> hostBuffer;    // the block's channels, as handed to the processor

    // The position of the block in progress on the thread in blockThread, none between blocks,
    // and the reader that blocks read it with.
    mutable PositionInfo blockPosition;
    mutable bool blockPositionKnown = false;
    mutable TransportPosition blockTransportPosition;
    std::atomic<juce::Thread::ThreadID> blockThread { nullptr };
};
} // namespace AAXClasses
