// The effect-parameters object of one plug-in instance: owns the plug-in's processor, prepares it
// from the host's formats, runs its audio blocks and is its play head.
#pragma once

#include "MessageThread.h"

#include <AAX_IInstance.h>
#include <AAX_IMIDINode.h>
#include <LiveObjects.h>

#include <juce_audio_processors/juce_audio_processors.h>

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

    AAX_Result GetNumberOfChunks (int32_t* numChunks) const override;
    AAX_Result GetChunkIDFromIndex (int32_t index, AAX_CTypeID* chunkID) const override;
    AAX_Result GetChunkSize (AAX_CTypeID chunkID, uint32_t* size) override;
    AAX_Result GetChunk (AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) override;
    AAX_Result SetChunk (AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;
    AAX_Result CompareActiveChunk (const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) override;

    juce::Optional<PositionInfo> getPosition() const override;

    /** One audio block on the audio thread; the caller holds the processor's callback lock. */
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

    juce::MidiBuffer midiBuffer;
    std::vector<float*> channelList;

    // The processor's state block as the last size request on a thread took it, valid until
    // that thread's next copy.
    struct ChunkMemoryBlock
    {
        juce::MemoryBlock data;
        bool isValid = false;
    };

    juce::ThreadLocalValue<ChunkMemoryBlock> perThreadChunk;
};
} // namespace AAXClasses
