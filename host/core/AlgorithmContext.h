// The memory of one instance's algorithm context, laid out from its component's fields.
#pragma once

#include "MidiNode.h"

#include <AAX_Algorithm.h>
#include <AAX_IInstance.h>
#include <AAX_Registration.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace aaxhost
{

/** One pointer-sized slot per field index, and everything the slots point to: channel buffers,
    the block length, data-in port packets, MIDI nodes and private-data blocks. All of it is
    allocated on construction, so a block neither allocates nor locks. */
class AlgorithmContext
{
public:
    /** Throws std::runtime_error when the fields cannot be laid out (a negative or repeated index). */
    AlgorithmContext (const AAX_SComponentRecord& component, int numInputChannels, int numOutputChannels, int maxBlockSize);

    AlgorithmContext (const AlgorithmContext&) = delete;
    AlgorithmContext& operator= (const AlgorithmContext&) = delete;

    /** Host thread: fills each private-data block through the instance, in declaration order.
        Throws std::runtime_error when the instance answers an error. */
    void resetPrivateData (AAX_IEffectParameters& effectParameters);

    /** Audio thread, before the process procedure: copies `inputs` (null for silence) into the
        input channels, clears the output channels, sets the block length, the bypass packet and
        the MIDI input packets, and fills every slot. `numSamples` is at most the maximum block size. */
    void prepareBlock (const float* const* inputs, int numSamples, AAX_CMidiPacket* packets, uint32_t numPackets, bool bypass) noexcept;

    /** Audio thread, after the process procedure: copies the output channels to `outputs`. */
    void copyOutputs (float* const* outputs, int numSamples) const noexcept;

    /** The context to hand the process procedure. */
    void* slots() noexcept { return contextSlots.data(); }

    /** Packets the plug-in posted to the context's MIDI nodes so far. */
    uint32_t postedMidiPackets() const noexcept;

private:
    /** A zeroed block of memory, aligned for any type. */
    class Block
    {
    public:
        explicit Block (uint32_t sizeInBytes);
        void* data() noexcept { return storage.data(); }

    private:
        std::vector<std::max_align_t> storage;
    };

    struct PrivateData
    {
        AAX_CFieldIndex field;
        uint32_t size;
        Block block;
    };

    struct DataInPort
    {
        uint32_t size;
        Block block;
    };

    std::vector<std::vector<float>> inputChannels, outputChannels;
    std::vector<float*> inputPointers, outputPointers;
    int32_t bufferLength = 0;
    std::vector<DataInPort> dataInPorts;
    std::vector<std::unique_ptr<MidiNode>> midiNodes;
    std::vector<MidiNode*> midiInputs;
    std::vector<PrivateData> privateData;
    std::vector<AAX_CContextSlot> layout;         ///< what each slot holds
    std::vector<AAX_CContextSlot> contextSlots;   ///< refilled from the layout before each block
};

} // namespace aaxhost
