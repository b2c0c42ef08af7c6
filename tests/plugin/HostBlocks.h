// Audio blocks handed to the wrapper's process procedure as a host hands them: the host's own
// stereo channels and MIDI nodes, and the algorithm context whose slots point at them.
#pragma once

#include <AlgorithmContext.h>
#include <JuceAAX_Processor.h>
#include <MidiNode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace quorvel_test
{
class HostBlocks
{
public:
    /** Blocks of up to `maxBlockSize` samples for `wrapper`, which must outlive this object. */
    HostBlocks (AAXClasses::JuceAAX_Processor& wrapper, int maxBlockSize)
        : instance (&wrapper)
    {
        for (size_t c = 0; c < 2; ++c)
        {
            inputChannels[c].assign ((size_t) maxBlockSize, 0.0f);
            outputChannels[c].assign ((size_t) maxBlockSize, 0.0f);
            inputs[c] = inputChannels[c].data();
            outputs[c] = outputChannels[c].data();
        }

        context.inputChannels = inputs.data();
        context.outputChannels = outputs.data();
        context.bufferSize = &bufferSize;
        context.bypass = &bypass;
        context.midiNodeIn = &midiIn;
        context.midiNodeOut = &midiOut;
        context.pluginInstance = &instance;
        context.isPrepared = &prepared;
    }

    HostBlocks (const HostBlocks&) = delete;
    HostBlocks& operator= (const HostBlocks&) = delete;

    /** One block of `numSamples` through the process procedure, with `packets` as its MIDI. The
        input and output channels hold whatever the caller left in them. */
    void process (int numSamples, std::vector<AAX_CMidiPacket> packets = {})
    {
        bufferSize = numSamples;
        midiIn.setPackets (packets.data(), (uint32_t) packets.size());

        void* const instances[] = { &context };
        AAXClasses::algorithmProcessCallback (instances, instances + 1);
    }

    /** Sets every input sample to `value`, and every output sample to `garbage`. */
    void fill (float value, float garbage)
    {
        for (size_t c = 0; c < 2; ++c)
        {
            std::fill (inputChannels[c].begin(), inputChannels[c].end(), value);
            std::fill (outputChannels[c].begin(), outputChannels[c].end(), garbage);
        }
    }

    float outputPeak (int numSamples) const
    {
        float peak = 0.0f;

        for (const auto& channel : outputChannels)
            for (int i = 0; i < numSamples; ++i)
                peak = std::max (peak, std::abs (channel[(size_t) i]));

        return peak;
    }

    static AAX_CMidiPacket noteOn (int note, uint32_t timestamp)
    {
        AAX_CMidiPacket packet;
        packet.mTimestamp = timestamp;
        packet.mLength = 3;
        packet.mData[0] = 0x90;
        packet.mData[1] = (uint8_t) note;
        packet.mData[2] = 100;
        return packet;
    }

private:
    std::array<std::vector<float>, 2> inputChannels, outputChannels;
    std::array<float*, 2> inputs {}, outputs {};
    int32_t bufferSize = 0, bypass = 0, prepared = 1;
    aaxhost::MidiNode midiIn, midiOut;
    AAXClasses::JuceAAX_Processor* instance;
    AAXClasses::JUCEAlgorithmContext context {};
};
} // namespace quorvel_test
