/*
 * Renders an instance offline in runs of whole blocks, shared between two threads. The host thread
 * reads a run's input, sorts its MIDI events into blocks as packets and later writes its output;
 * in between, the audio thread moves the transport and processes the blocks in order. The buffers,
 * packets and run position are shared without a lock here, so the host thread changes them only
 * before it hands a run over or after the run is done. The total length is settled before the
 * first run.
 */
#include "Renderer.h"

#include "AudioThread.h"
#include "RenderLimits.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace aaxhost
{

namespace
{
/** The samples the host thread prepares for the audio thread at a time, or one block when a
    block is longer: few enough to keep memory small, enough for the threads to meet seldom. */
constexpr int samplesPerRun = 16384;

/** `event` in the block that starts at `blockStart`: at its start when it is late. */
AAX_CMidiPacket packetOf (const ScheduledMidiEvent& event, int64_t blockStart) noexcept
{
    AAX_CMidiPacket packet;
    // An event at sample 700 gets timestamp 188 in the block from 512. One at 500 that had to wait
    // gets 0, as the unsigned timestamp cannot hold -12.
    packet.mTimestamp = uint32_t (std::max<int64_t> (event.sample - blockStart, 0));
    packet.mLength = event.length;
    std::copy (event.data.begin(), event.data.end(), packet.mData);
    return packet;
}
} // namespace

int64_t renderLength (const MidiSchedule& schedule, int64_t inputLength, double tailSeconds, double sampleRate)
{
    // A negated range, so that NaN, which fails both comparisons, is refused too before llround
    // gets it.
    if (! (tailSeconds >= 0.0 && tailSeconds <= limits::maxRenderSeconds))
        throw std::invalid_argument ("the tail must be from 0 to " + std::to_string (limits::maxRenderHours) + " hours");

    // With a schedule that ends at sample 48000, a tail of 1 s at 48 kHz gives 96000; an input of
    // 120000 samples would decide the length instead.
    const auto length = std::max<int64_t> (schedule.endSample() + std::llround (tailSeconds * sampleRate), inputLength);

    if (double (length) > limits::maxRenderSeconds * sampleRate)
    {
        std::ostringstream hours;
        hours << double (length) / sampleRate / 3600.0;
        throw std::runtime_error ("the rendering would last " + hours.str() + " hours, longer than the "
                                  + std::to_string (limits::maxRenderHours) + " hours a rendering lasts at most");
    }

    return length;
}

RenderSummary render (Instance& instance, const MidiSchedule& schedule, RenderInput* input, RenderOutput& output,
                      const RenderSettings& settings, const RenderProgress& progress)
{
    if (! instance.isInitialised() || settings.blockSize < 1 || settings.blockSize > instance.maxBlockSize())
        throw std::invalid_argument ("the instance is not initialised for blocks of " + std::to_string (settings.blockSize) + " samples");

    const auto length = renderLength (schedule, input != nullptr ? input->length() : 0, settings.tailSeconds, instance.sampleRate());
    const auto blockSize = settings.blockSize;
    // Blocks of 512 samples make 32 to a run. Blocks of 65536 divide to 0, which max raises to a
    // run of one block.
    const auto blocksPerRun = std::max (1, samplesPerRun / blockSize);
    const auto runLength = blocksPerRun * blockSize;

    // One run's audio and MIDI, filled by the host thread and processed by the audio thread.
    juce::AudioBuffer<float> inputs (instance.numInputChannels(), runLength), outputs (instance.numOutputChannels(), runLength);
    // Without an input nothing here writes to this buffer again, so this silence feeds the whole
    // rendering.
    inputs.clear();
    std::vector<AAX_CMidiPacket> packets;
    std::vector<size_t> firstPackets (size_t (blocksPerRun) + 1);   // block b's packets: [firstPackets[b], firstPackets[b + 1])
    std::vector<const float*> inputPointers (size_t (inputs.getNumChannels()));
    std::vector<float*> outputPointers (size_t (outputs.getNumChannels()));
    int64_t runStart = 0;
    int runBlocks = 0;
    RenderSummary summary { length, outputs.getNumChannels(), instance.sampleRate() };

    MidiSchedule::Cursor events (schedule);
    instance.transport().setTempoMap (schedule.tempoMap());

    // Declared after what its lambda refers to, and so destroyed before it, also when the input or
    // output throws.
    AudioThread audioThread ([&]
    {
        for (int block = 0; block < runBlocks; ++block)
        {
            const auto offset = block * blockSize;
            const auto numSamples = int (std::min<int64_t> (blockSize, length - (runStart + offset)));

            for (size_t channel = 0; channel < inputPointers.size(); ++channel)
                inputPointers[channel] = inputs.getReadPointer (int (channel), offset);

            for (size_t channel = 0; channel < outputPointers.size(); ++channel)
                outputPointers[channel] = outputs.getWritePointer (int (channel), offset);

            const auto first = firstPackets[size_t (block)];
            // Moved first, so that beforeBlock and the instance both find the transport at this
            // block's start.
            instance.transport().moveTo (runStart + offset, true);

            if (settings.beforeBlock)
                settings.beforeBlock (runStart + offset, numSamples);

            instance.process (inputPointers.data(), outputPointers.data(), numSamples,
                              packets.data() + first, uint32_t (firstPackets[size_t (block) + 1] - first), settings.bypass);
        }
    });

    for (; runStart < length; runStart += runLength)
    {
        const auto numSamples = int (std::min<int64_t> (runLength, length - runStart));
        // Rounds up so that a short last block counts: 1000 samples in blocks of 512 give 2
        // blocks, the second of 488 samples.
        runBlocks = (numSamples + blockSize - 1) / blockSize;

        if (input != nullptr)
            input->read (inputs.getArrayOfWritePointers(), inputs.getNumChannels(), runStart, numSamples);

        packets.clear();

        for (int block = 0; block < runBlocks; ++block)
        {
            const auto blockStart = runStart + block * blockSize;
            firstPackets[size_t (block)] = packets.size();

            // Stops at the block's limit or at the first event of a later block. Of 5000 events at
            // sample 0, block 0 takes 4096 and block 1 the other 904, at its start and counted as
            // late.
            for (int taken = 0; taken < limits::maxMidiEventsPerBlock && events.next() != nullptr
                                && events.next()->sample < blockStart + blockSize; ++taken, events.advance())
            {
                summary.lateMidiEvents += events.next()->sample < blockStart ? 1 : 0;
                packets.push_back (packetOf (*events.next(), blockStart));
            }
        }

        // This end mark lets the last block find its packet count by the same subtraction as the
        // blocks before it.
        firstPackets[size_t (runBlocks)] = packets.size();

        audioThread.runAndWait();
        output.write (outputs.getArrayOfReadPointers(), outputs.getNumChannels(), numSamples);

        // The length is above 0 inside this loop, so the division holds, and the last run reports
        // exactly 1.
        if (progress)
            progress (double (runStart + numSamples) / double (length));
    }

    instance.transport().moveTo (length, false);

    for (; events.next() != nullptr; events.advance())
        ++summary.unplayedMidiEvents;

    return summary;
}

} // namespace aaxhost
