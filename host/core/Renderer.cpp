#include "Renderer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

namespace aaxhost
{

namespace
{
/** The instance's input channels over the whole rendering (`length` is at least the input's):
    `input` with silence after it. */
juce::AudioBuffer<float> instanceInputs (const juce::AudioBuffer<float>& input, int numChannels, int length)
{
    juce::AudioBuffer<float> inputs (numChannels, length);
    inputs.clear();

    if (input.getNumChannels() > 0)
        for (int channel = 0; channel < numChannels; ++channel)
            if (const auto source = input.getNumChannels() == 1 ? 0 : channel; source < input.getNumChannels())
                inputs.copyFrom (channel, 0, input, source, 0, input.getNumSamples());

    return inputs;
}

std::vector<AAX_CMidiPacket> packetsOf (const MidiSchedule& schedule)
{
    std::vector<AAX_CMidiPacket> packets (schedule.events.size());

    for (size_t i = 0; i < packets.size(); ++i)
    {
        const auto& event = schedule.events[i];
        packets[i].mLength = event.length;
        std::copy (event.data.begin(), event.data.end(), packets[i].mData);
    }

    return packets;
}
} // namespace

int64_t renderLength (const MidiSchedule& schedule, int inputLength, double tailSeconds, double sampleRate) noexcept
{
    return std::max (schedule.endSample() + int64_t (std::llround (tailSeconds * sampleRate)), int64_t (inputLength));
}

juce::AudioBuffer<float> render (Instance& instance, const MidiSchedule& schedule, const juce::AudioBuffer<float>& input,
                                 const RenderSettings& settings, const RenderProgress& progress)
{
    if (! instance.isInitialised() || settings.blockSize < 1 || settings.blockSize > instance.maxBlockSize())
        throw std::invalid_argument ("the instance is not initialised for blocks of " + std::to_string (settings.blockSize) + " samples");

    if (! (settings.tailSeconds >= 0.0))
        throw std::invalid_argument ("the tail must be 0 seconds or more");

    const auto length64 = renderLength (schedule, input.getNumSamples(), settings.tailSeconds, instance.sampleRate());

    if (length64 > std::numeric_limits<int>::max())
        throw std::invalid_argument ("a rendering of " + std::to_string (length64) + " samples is too long");

    // Everything the audio thread touches, allocated here.
    const auto length = int (length64);
    const auto blockSize = settings.blockSize;
    const auto inputs = instanceInputs (input, instance.numInputChannels(), length);
    juce::AudioBuffer<float> outputs (instance.numOutputChannels(), length);
    outputs.clear();
    auto packets = packetsOf (schedule);
    std::vector<const float*> inputPointers (size_t (inputs.getNumChannels()));
    std::vector<float*> outputPointers (size_t (outputs.getNumChannels()));
    instance.transport().setTempoMap (schedule.tempoMap);

    const auto numBlocks = int ((length64 + blockSize - 1) / blockSize);
    std::atomic<int> blocksDone { 0 };

    std::thread audioThread ([&]
    {
        size_t next = 0;

        for (int block = 0; block < numBlocks; ++block)
        {
            const auto start = block * blockSize;
            const auto numSamples = std::min (blockSize, length - start);
            const auto first = next;

            for (; next < packets.size() && schedule.events[next].sample < start + numSamples; ++next)
                packets[next].mTimestamp = uint32_t (schedule.events[next].sample - start);

            for (size_t channel = 0; channel < inputPointers.size(); ++channel)
                inputPointers[channel] = inputs.getReadPointer (int (channel), start);

            for (size_t channel = 0; channel < outputPointers.size(); ++channel)
                outputPointers[channel] = outputs.getWritePointer (int (channel), start);

            instance.transport().moveTo (start, true);

            if (settings.beforeBlock)
                settings.beforeBlock (start, numSamples);

            instance.process (inputPointers.data(), outputPointers.data(), numSamples,
                              packets.data() + first, uint32_t (next - first), settings.bypass);
            blocksDone.store (block + 1, std::memory_order_release);
        }
    });

    // The caller's thread only watches the block counter until the audio thread is done.
    for (int done = 0; done < numBlocks; done = blocksDone.load (std::memory_order_acquire))
    {
        if (progress)
            progress (double (done) / double (numBlocks));

        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }

    audioThread.join();
    instance.transport().moveTo (length, false);

    if (progress)
        progress (1.0);

    return outputs;
}

} // namespace aaxhost
