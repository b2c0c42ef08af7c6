// The bridge's processor: loads the hosted VST 2.4 instrument when it is constructed and forwards
// the host's audio, MIDI, parameters, state and editor to it, or answers with fixed neutral values
// when it could not be loaded.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

struct AEffect;

class KestromAudioProcessor : public juce::AudioProcessor,
                              public juce::AudioProcessorListener
{
public:
    KestromAudioProcessor();
    ~KestromAudioProcessor() override;

    const juce::String getName() const override;
    juce::StringArray getAlternateDisplayNames() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    void setPlayHead (juce::AudioPlayHead* newPlayHead) override;

    juce::int32 getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                const juce::AudioChannelSet& mainOutputLayout,
                                                bool idForAudioSuite) const override;

    // The host reaches the hosted plug-in's parameters through the framework's indexed
    // parameter interface.
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    juce::String getParameterID (int index) override;
    juce::String getParameterName (int index, int maximumStringLength) override;

    void audioProcessorParameterChanged (juce::AudioProcessor* processor, int parameterIndex, float newValue) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor* processor, int parameterIndex) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor* processor, int parameterIndex) override;
    void audioProcessorChanged (juce::AudioProcessor* processor, const juce::AudioProcessorListener::ChangeDetails& details) override;

    /** Whether the hosted plug-in's own name for parameter `index` is neither empty nor begins
        with "-"; asks the hosted instance on every call. */
    bool isParameterNameValid (int index) const;

private:
    /** The hosted plug-in's bank chunk: 1024 words in the plug-in's byte order, then its
        NUL-terminated program name. */
    struct HostedStateRecord
    {
        juce::uint32 words[1024];
        char programName[32];
    };

    static_assert (sizeof (HostedStateRecord) == 4128, "the hosted bank chunk is one 4128-byte record");

    static BusesProperties stereoBusesStartingInactive();

    bool loadHostedPlugin (const juce::String& bundlePath);
    void setUpHostedPlugin();
    void buildParameterTable();

    void readHostedStateRecord();
    void applyStateBlock (const juce::uint8* block, size_t size);

    int numParameters = 0;
    juce::StringArray parameterNames;
    bool monoInput = false;
    AEffect* vstEffect = nullptr;
    std::unique_ptr<juce::AudioPluginInstance> hostedPlugin;
    juce::String vstFolderPluginPath;
    juce::String siblingPluginPath;
    juce::String loadError;
    juce::PluginDescription hostedDescription;
    juce::AudioPluginFormatManager formatManager;
    juce::File vstFolder;
    std::atomic<bool> awaitingFirstState { false };
    bool wrapperIsAAX = false;
    HostedStateRecord chunkBuffer {};

    // Keeps a save and a restore on different host threads from tearing the record; the audio
    // path never takes it.
    juce::CriticalSection stateLock;

    // Without a hosted plug-in: the last block a restore was handed, given back unchanged by
    // every save, so that a project saved where the plug-in is missing keeps its state.
    juce::MemoryBlock keptStateBlock;

    // Scratch channels for the hosted plug-in, sized when preparing so that blocks never allocate.
    juce::AudioBuffer<float> scratchBuffer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestromAudioProcessor)
};
