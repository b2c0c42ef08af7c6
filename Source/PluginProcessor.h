// The bridge's processor: loads the hosted VST 2.4 instrument when it is constructed and forwards
// the host's audio, MIDI, parameters, state and editor to it, or answers with fixed neutral values
// when it could not be loaded.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <vector>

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
    // parameter interface: parameter i is the hosted plug-in's parameter i.
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    juce::String getParameterID (int index) override;
    float getParameter (int index) override;
    juce::String getParameterName (int index, int maximumStringLength) override;
    const juce::String getParameterText (int index) override;
    juce::String getParameterText (int index, int maximumStringLength) override;
    int getParameterNumSteps (int index) override;
    bool isParameterDiscrete (int index) const override;
    float getParameterDefaultValue (int index) override;
    juce::String getParameterLabel (int index) const override;
    bool isParameterOrientationInverted (int index) const override;
    void setParameter (int index, float newValue) override;
    bool isParameterAutomatable (int index) const override;
    bool isMetaParameter (int index) const override;

    void audioProcessorParameterChanged (juce::AudioProcessor* processor, int parameterIndex, float newValue) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor* processor, int parameterIndex) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor* processor, int parameterIndex) override;
    void audioProcessorChanged (juce::AudioProcessor* processor, const juce::AudioProcessorListener::ChangeDetails& details) override;

    /** Whether the hosted plug-in's own name for parameter `index` is neither empty nor begins
        with "-"; asks the hosted instance on every call. */
    bool isParameterNameValid (int index) const;

    /** How often the hosted parameter's value text changes while it is set to k/8 for k from 0
        to 7 in turn, counting from the empty text; the value is written back afterwards. The
        writes go straight to the hosted instance, also while waiting for the first state. */
    int getParameterSteps (int index) const;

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
    void prepareOwnScratchChannels (int numChannels, int numSamples);

    /** The hosted instance's parameter `index`, or null when nothing is hosted or the hosted
        plug-in has no such parameter. */
    juce::AudioProcessorParameter* hostedParameter (int index) const;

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
    // Read by host writes and by reports from the hosted plug-in on any thread; cleared by the
    // first state restore on a host thread.
    std::atomic<bool> awaitingFirstState { false };
    bool wrapperIsAAX = false;
    HostedStateRecord chunkBuffer {};

    // Keeps a save and a restore on different host threads from tearing the record; the audio
    // path never takes it.
    juce::CriticalSection stateLock;

    // Without a hosted plug-in: the last block a restore was handed, given back unchanged by
    // every save, so that a project saved where the plug-in is missing keeps its state.
    juce::MemoryBlock keptStateBlock;

    // The hosted plug-in's scratch channels that the block does not lend, sized when preparing
    // so that blocks never allocate; the channel list of the scratch buffer, and the scratch
    // buffer, which refers to the channels in the list.
    juce::AudioBuffer<float> ownScratchChannels;
    std::vector<float*> scratchChannels;
    juce::AudioBuffer<float> scratchBuffer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestromAudioProcessor)
};
