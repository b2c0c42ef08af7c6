/*
 * Builds the table of pointers a process procedure receives and refreshes what it points to for
 * each block. The constructor checks the component's field indexes, allocates the memory behind
 * them and records each address in the layout. A block then runs prepareBlock, the process
 * procedure and copyOutputs, in that order, on buffers whose addresses stay fixed.
 * resetPrivateData lets the plug-in fill the private-data blocks in place.
 */
#include "AlgorithmContext.h"

#include "Labels.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace aaxhost
{

// Rounds up to whole max_align_t units: with a 32-byte unit, 40 bytes take two. A size of 0 still
// gets one unit, so the slot never holds null for a declared block.
AlgorithmContext::Block::Block (uint32_t sizeInBytes)
    : storage (std::max<size_t> (1, (sizeInBytes + sizeof (std::max_align_t) - 1) / sizeof (std::max_align_t)))
{
}

AlgorithmContext::AlgorithmContext (const AAX_SComponentRecord& component, int numInputChannels, int numOutputChannels, int maxBlockSize)
    : inputChannels (size_t (numInputChannels), std::vector<float> (size_t (maxBlockSize))),
      outputChannels (size_t (numOutputChannels), std::vector<float> (size_t (maxBlockSize)))
{
    for (auto& channel : inputChannels)
        inputPointers.push_back (channel.data());

    for (auto& channel : outputChannels)
        outputPointers.push_back (channel.data());

    // Starting at -1 gives a component without fields a layout of zero slots.
    AAX_CFieldIndex highest = -1;

    for (const auto& field : component.fields)
    {
        if (field.index < 0)
            throw std::runtime_error ("the component declares field " + std::to_string (field.index) + ", a negative index");

        highest = std::max (highest, field.index);
    }

    // Indexes may have gaps: fields 0 and 3 make four slots, and slots 1 and 2 stay null.
    layout.assign (size_t (highest + 1), nullptr);
    // A null slot cannot stand for "not declared yet", because the channel pointer array may
    // itself be null when there are no channels.
    std::vector<bool> declared (layout.size(), false);

    // The blocks below must not move once a slot points into them.
    dataInPorts.reserve (component.fields.size());
    privateData.reserve (component.fields.size());

    for (const auto& field : component.fields)
    {
        if (declared[size_t (field.index)])
            throw std::runtime_error ("the component declares field " + std::to_string (field.index) + " twice");

        declared[size_t (field.index)] = true;
        auto& slot = layout[size_t (field.index)];

        switch (field.kind)
        {
            using Kind = AAX_SFieldRecord::Kind;

            case Kind::AudioIn:           slot = inputPointers.data(); break;
            case Kind::AudioOut:          slot = outputPointers.data(); break;
            case Kind::AudioBufferLength: slot = &bufferLength; break;

            case Kind::DataInPort:
                // The declared size is kept beside the block, which may be larger after rounding,
                // so that prepareBlock can limit its copy to the packet.
                dataInPorts.push_back ({ field.size, Block (field.size) });
                slot = dataInPorts.back().block.data();
                break;

            case Kind::MIDINode:
            {
                // Each node has its own heap allocation, so the pointers in the slot and in
                // midiInputs stay valid when midiNodes grows.
                auto& node = midiNodes.emplace_back (std::make_unique<MidiNode>());

                // Only local inputs are given the host's packets; the other node types still get a
                // slot and count in postedMidiPackets.
                if (field.type == AAX_eMIDINodeType_LocalInput)
                    midiInputs.push_back (node.get());

                // The slot is untyped, so the conversion to the interface has to happen first for
                // the address to be that of the AAX_IMIDINode part.
                slot = static_cast<AAX_IMIDINode*> (node.get());
                break;
            }

            case Kind::PrivateData:
                privateData.push_back ({ field.index, field.size, Block (field.size) });
                slot = privateData.back().block.data();
                break;
        }
    }

    // Gives contextSlots its size here, so that the copy in prepareBlock overwrites in place
    // without allocating.
    contextSlots = layout;
}

void AlgorithmContext::resetPrivateData (AAX_IEffectParameters& effectParameters)
{
    for (auto& data : privateData)
    {
        const auto result = effectParameters.ResetFieldData (data.field, data.block.data(), data.size);

        if (result != AAX_SUCCESS)
            throw std::runtime_error ("ResetFieldData for field " + std::to_string (data.field) + " failed with result " + resultText (result));
    }
}

void AlgorithmContext::prepareBlock (const float* const* inputs, int numSamples, AAX_CMidiPacket* packets, uint32_t numPackets, bool bypass) noexcept
{
    // Only the first numSamples of each channel are written; samples beyond them keep what an
    // earlier block left.
    const auto bytes = size_t (numSamples) * sizeof (float);

    for (size_t channel = 0; channel < inputChannels.size(); ++channel)
    {
        if (inputs != nullptr)
            std::memcpy (inputChannels[channel].data(), inputs[channel], bytes);
        else
            std::memset (inputChannels[channel].data(), 0, bytes);
    }

    // A procedure that leaves an output channel unwritten then yields silence, not the previous
    // block's audio.
    for (auto& channel : outputChannels)
        std::memset (channel.data(), 0, bytes);

    bufferLength = numSamples;

    // The port's packet is the int32 bypass state; a smaller packet takes its low bytes.
    const int32_t bypassValue = bypass ? 1 : 0;

    for (auto& port : dataInPorts)
        std::memcpy (port.block.data(), &bypassValue, std::min<size_t> (port.size, sizeof (bypassValue)));

    for (auto* node : midiInputs)
        node->setPackets (packets, numPackets);

    // The procedure receives the table through a non-const pointer; this undoes any change it made
    // to the slots during the previous block.
    std::copy (layout.begin(), layout.end(), contextSlots.begin());
}

void AlgorithmContext::copyOutputs (float* const* outputs, int numSamples) const noexcept
{
    // The caller must supply a pointer for each output channel, with room for numSamples.
    for (size_t channel = 0; channel < outputChannels.size(); ++channel)
        std::memcpy (outputs[channel], outputChannels[channel].data(), size_t (numSamples) * sizeof (float));
}

uint32_t AlgorithmContext::postedMidiPackets() const noexcept
{
    uint32_t posted = 0;

    for (const auto& node : midiNodes)
        posted += node->postedPackets();

    return posted;
}

} // namespace aaxhost
