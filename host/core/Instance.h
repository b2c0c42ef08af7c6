// One plug-in instance: its effect parameters, the host's controller and its algorithm context.
#pragma once

#include "AlgorithmContext.h"
#include "Bundle.h"
#include "Controller.h"

#include <memory>

namespace aaxhost
{

/** Made from an effect of the bundle's most recent registration, with the effect's first
    component. The bundle must outlive the instance. All calls but `process` on a host thread. */
class Instance
{
public:
    /** Creates the effect parameters through the effect's creation procedure (id 0); does not
        initialise them. Throws std::runtime_error when the effect cannot make them. */
    Instance (const Bundle& bundle, const AAX_SEffectRecord& effect);

    /** Uninitialises the effect parameters when they are initialised, then deletes them. */
    ~Instance();

    Instance (const Instance&) = delete;
    Instance& operator= (const Instance&) = delete;

    /** Initialises the effect parameters with the controller, lays out the algorithm context for
        blocks of up to `maxBlockSize` samples and fills its private data. Throws
        std::runtime_error when the plug-in answers an error. */
    void initialise (double sampleRate, int maxBlockSize);

    /** The audio thread, between `initialise` and `uninitialise`: runs the component's process
        procedure on one block. `inputs` holds `numInputChannels()` channels (or is null for
        silence) and `outputs` `numOutputChannels()`, of `numSamples` (at most the maximum block
        size) each; `packets` are the block's MIDI input, with timestamps into the block. Neither
        allocates nor locks. */
    void process (const float* const* inputs, float* const* outputs, int numSamples,
                  AAX_CMidiPacket* packets, uint32_t numPackets, bool bypass) noexcept;

    /** Uninitialises the effect parameters; the instance can then only be destroyed. */
    void uninitialise();

    bool isInitialised() const noexcept { return initialised; }
    double sampleRate() const noexcept { return rate; }
    int maxBlockSize() const noexcept { return blockSize; }

    /** The channel counts of the component's input and output stem formats (properties 51, 52). */
    int numInputChannels() const noexcept;
    int numOutputChannels() const noexcept;

    /** MIDI packets the plug-in posted to the context's MIDI nodes so far. */
    uint32_t postedMidiPackets() const noexcept;

    Controller& controller() noexcept { return hostController; }
    Transport& transport() noexcept { return hostController.transport(); }
    AAX_IEffectParameters& effectParameters() noexcept { return *parameters; }

private:
    AAX_SEffectRecord record;
    const AAX_SComponentRecord& component;
    Controller hostController;                               // outlives the objects below
    std::unique_ptr<AlgorithmContext> context;
    std::unique_ptr<AAX_IEffectParameters> parameters;   // deleted through AAX_IObject's virtual destructor
    bool initialised = false;
    double rate = 0.0;
    int blockSize = 0;
};

} // namespace aaxhost
