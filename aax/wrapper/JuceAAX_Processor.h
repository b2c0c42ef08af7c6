// The effect-parameters object of one plug-in instance: owns the plug-in's processor, prepares it
// from the host's formats, runs its audio blocks, is its play head, and registers and answers its
// parameters.
#pragma once

#include "MessageThread.h"
#include "TransportPosition.h"

#include <AAX_IInstance.h>
#include <AAX_IMIDINode.h>
#include <ControlsChunk.h>
#include <LiveObjects.h>
#include <ParameterManager.h>

#include <juce_audio_processors/juce_audio_processors.h>

// The framework's parameter objects for a processor's indexed parameters, which the framework's
// own plug-in wrappers take from this file of its module.
#include <juce_audio_processors/format_types/juce_LegacyAudioParameter.cpp>

#include <atomic>
#include <memory>
#include <unordered_map>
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

    AAX_Result GetNumberOfParameters (int32_t* numParameters) const override;
    AAX_Result GetParameterIDFromIndex (int32_t index, std::string* identifier) const override;
    AAX_Result GetParameterIndex (AAX_CParamID identifier, int32_t* index) const override;
    AAX_Result GetParameterName (AAX_CParamID identifier, std::string* name) const override;
    AAX_Result GetParameterNameOfLength (AAX_CParamID identifier, std::string* name, int32_t length) const override;
    AAX_Result GetParameterNormalizedValue (AAX_CParamID identifier, double* value) const override;
    AAX_Result SetParameterNormalizedValue (AAX_CParamID identifier, double value) override;
    AAX_Result SetParameterNormalizedRelative (AAX_CParamID identifier, double delta) override;
    AAX_Result UpdateParameterNormalizedValue (AAX_CParamID identifier, double value) override;
    AAX_Result GetParameterDefaultNormalizedValue (AAX_CParamID identifier, double* value) const override;
    AAX_Result GetParameterValueString (AAX_CParamID identifier, std::string* text, int32_t maximumLength) const override;
    AAX_Result GetParameterValueFromString (AAX_CParamID identifier, double* value, const std::string& text) const override;
    AAX_Result GetParameterNumberOfSteps (AAX_CParamID identifier, int32_t* numSteps) const override;
    AAX_Result GetParameterType (AAX_CParamID identifier, AAX_EParameterType* type) const override;
    AAX_Result GetParameterIsAutomatable (AAX_CParamID identifier, AAX_CBoolean* automatable) const override;
    AAX_Result GetParameterOrientation (AAX_CParamID identifier, AAX_EParameterOrientation* orientation) const override;
    AAX_Result GetNumberOfChanges (int32_t* numChanges) const override;

    AAX_Result GetNumberOfChunks (int32_t* numChunks) const override;
    AAX_Result GetChunkIDFromIndex (int32_t index, AAX_CTypeID* chunkID) const override;
    AAX_Result GetChunkSize (AAX_CTypeID chunkID, uint32_t* size) override;
    AAX_Result GetChunk (AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) override;
    AAX_Result SetChunk (AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;
    AAX_Result CompareActiveChunk (const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) override;

    /** The library's parameters of this instance, as registered. */
    const AAX_IParameterManager& parameters() const noexcept { return parameterManager; }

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

    // The lengths of a parameter's name and of its short name as the host is given them.
    static constexpr int nameLength = 31;
    static constexpr int shortNameLength = 4;

    AAX_Result preparePlugin();
    void releaseIfPrepared();
    void prepareProcessor (int blockSize);
    void collectMidi (juce::MidiBuffer& midi, AAX_IMIDINode* midiNodeIn, int bufferSize);

    /** Prepares the processor for the host's formats, then registers its parameters. */
    AAX_Result EffectInit();

    /** Registers one parameter per indexed parameter of the processor, then the bypass parameter. */
    void addAudioProcessorParameters();
    void addParameter (juce::AudioProcessorParameter& parameter, const juce::String& identifier,
                       const aax_library::ParameterSettings& settings);
    void removeAudioProcessorParameters();

    /** The processor's parameter that `identifier` hashes to, or null. */
    juce::AudioProcessorParameter* getParameterFromID (AAX_CParamID identifier) const;

    /** A host's write: passes `value` to the parameter unless it holds that value already, and
        tells the processor's listeners, among them the wrapper, where the notice stops. */
    void setAudioProcessorParameter (AAX_CParamID identifier, float value);

    /** The processor's side of a value write whose library parameter is `registered` (or
        null); unknown to both, the identifier is an error. */
    AAX_Result writeToProcessor (const AAX_IParameter* registered, AAX_CParamID identifier, double value);

    // The processor's reports reach the host only while it holds the instance initialised, from
    // the end of the registration until Uninitialize; closing waits for those under way.
    void openReportsToHost() noexcept;
    void closeReportsToHost() noexcept;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex) override;

    /** The library's parameter registered under the full identifier of processor parameter
        `index`, or null: none for an index beyond the registered ones, nor for an identifier
        the library keeps only part of. */
    AAX_IParameter* registeredParameter (int index) const;

    // The message thread must outlive the processor, which needs it to load and close what it hosts.
    ScopedMessageThread messageThread;
    aax_library::LiveObject liveObject;
    std::unique_ptr<juce::AudioProcessor> pluginInstance;

    // The framework's own bypass parameter, registered after the processor's; while it is on,
    // blocks are processed as bypassed.
    juce::AudioParameterBool masterBypass { juce::ParameterID { aax_library::cDefaultMasterBypassID, 1 }, "Master Bypass", false };

    // Registered by Initialize and released by Uninitialize. Host calls and blocks come in
    // between, so they only read these.
    aax_library::ParameterManager parameterManager;
    juce::LegacyAudioParametersWrapper juceParameters;
    juce::StringArray aaxParamIDs;                                          // the full identifier of each index
    std::unordered_map<int32_t, juce::AudioProcessorParameter*> paramMap;   // by identifier hash

    std::atomic<bool> reportsToHost { false };
    std::atomic<int> reportsUnderWay { 0 };
    std::atomic<int32_t> numChanges { 0 };

    // Set on a thread while the wrapper tells the processor's listeners of its own write, so
    // that the notice stops when it comes back to the wrapper.
    static thread_local bool inOwnNotice;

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
