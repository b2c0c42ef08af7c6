// One audio block through the processor itself: how the main input reaches the hosted plug-in
// and how its output comes back, with and without a hosted plug-in.
#include "ProbeBundle.h"

#include <gtest/gtest.h>

using namespace quorvel_test;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

// The layout comes first so that `prepareToPlay` already sees the final channel counts, and the
// rate and block size are stored before it for code that asks the processor for them. The return
// type is void because ASSERT_TRUE needs it.
void prepare (juce::AudioProcessor& processor, const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (input);
    layout.outputBuses.add (output);
    ASSERT_TRUE (processor.setBusesLayout (layout));
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

/** A block whose every sample tells its channel and position apart. */
juce::AudioBuffer<float> sentinelBlock (int channels, int samples)
{
    // In a block of 256 samples, channel 0 runs from 1000 to 1255 and channel 1 from 2000 to 2255,
    // so a swapped, copied or shifted channel shows in the value. Whole numbers of this size are
    // exact in a float, which allows comparison with ASSERT_EQ.
    juce::AudioBuffer<float> block (channels, samples);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            block.setSample (c, i, float ((c + 1) * 1000 + i));

    return block;
}

juce::MidiBuffer noteOn (int note, int position)
{
    juce::MidiBuffer midi;
    // The cast selects the overload that takes a velocity from 0 to 127 rather than the one taking
    // a float. `position` is the sample offset within the block.
    midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), position);
    return midi;
}

float peak (const juce::AudioBuffer<float>& block, int channel)
{
    // The magnitude is the largest absolute sample, so a negative swing counts as sound too.
    return block.getMagnitude (channel, 0, block.getNumSamples());
}
} // namespace

TEST (ProcessorAudio, withoutHostedPluginTheInputPassesThroughUnchanged)
{
    const auto processor = makeProcessor();
    prepare (*processor, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo());

    // A block larger than the preparation's, which the wrapper never hands over, still passes.
    for (const int samples : { blockSize, 4 * blockSize, 7 })
    {
        SCOPED_TRACE (samples);
        // `processBlock` works in place, so an untouched copy is kept for the comparison.
        const auto input = sentinelBlock (2, samples);
        auto block = input;
        // Position 3 lies inside even the shortest block of 7 samples.
        auto midi = noteOn (60, 3);
        processor->processBlock (block, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < samples; ++i)
                ASSERT_EQ (block.getSample (c, i), input.getSample (c, i)) << "channel " << c << " sample " << i;

        EXPECT_EQ (midi.getNumEvents(), 1) << "nothing hosted, so the MIDI stays as it came";
    }
}

TEST (ProcessorAudio, aBlockWithFewerChannelsThanTheLayoutIsUsedOnlyWhereItHasThem)
{
    const auto processor = makeProcessor();
    prepare (*processor, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo());

    // The layout has two channels but this buffer only one, so the processor has to go by the
    // buffer's own channel count; reaching for channel 1 would leave it.
    const auto input = sentinelBlock (1, blockSize);
    auto block = input;
    juce::MidiBuffer midi;
    processor->processBlock (block, midi);

    for (int i = 0; i < blockSize; ++i)
        ASSERT_EQ (block.getSample (0, i), input.getSample (0, i));
}

TEST (ProcessorAudio, aMonoInputFeedsBothChannelsForGood)
{
    const auto processor = makeProcessor();
    prepare (*processor, juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo());

    // The buffer has two channels because the output needs them, though only channel 0 is input.
    // Channel 1 starts with 2000 + i and must end up with channel 0's 1000 + i.
    auto block = sentinelBlock (2, blockSize);
    juce::MidiBuffer midi;
    processor->processBlock (block, midi);

    for (int i = 0; i < blockSize; ++i)
    {
        ASSERT_EQ (block.getSample (0, i), float (1000 + i));
        ASSERT_EQ (block.getSample (1, i), float (1000 + i));
    }

    // Back to stereo: the mono routing stays.
    prepare (*processor, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo());
    // Fresh values are needed, since the last block left both channels equal. Stereo routing would
    // keep 2007 at sample 7 of channel 1; the expected 1007 shows that channel 0 still feeds it.
    block = sentinelBlock (2, blockSize);
    processor->processBlock (block, midi);
    EXPECT_EQ (block.getSample (1, 7), float (1000 + 7));
}

TEST (ProcessorAudio, silentInputStillSoundsWithMidiAndAfterRelease)
{
    const HostedVariant hosted ("default");
    const auto processor = makeProcessor();
    prepare (*processor, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo());

    juce::AudioBuffer<float> block (2, blockSize);
    // With silence going in, whatever is measured afterwards comes from the instrument.
    block.clear();
    auto midi = noteOn (69, 0);
    processor->processBlock (block, midi);

    EXPECT_GT (peak (block, 0), 0.01f);
    EXPECT_GT (peak (block, 1), 0.01f);

    // Releasing does not reach the hosted plug-in: the held note goes on sounding.
    processor->releaseResources();
    // Clearing removes the previous output, so the next peak measures only new sound. A new MIDI
    // buffer is used because `midi` now holds what the instrument sent, not silence, and feeding
    // it back would start another note.
    block.clear();
    juce::MidiBuffer none;
    processor->processBlock (block, none);
    EXPECT_GT (peak (block, 0), 0.01f);
}

TEST (ProcessorAudio, withoutInputChannelsTheInstrumentStillReachesTheOutput)
{
    const HostedVariant hosted ("default");
    const auto processor = makeProcessor();
    prepare (*processor, juce::AudioChannelSet::disabled(), juce::AudioChannelSet::stereo());
    ASSERT_EQ (processor->getTotalNumInputChannels(), 0);

    // The buffer is sized for the stereo output, although no channel of it counts as input.
    juce::AudioBuffer<float> block (2, blockSize);
    block.clear();
    auto midi = noteOn (64, 10);
    processor->processBlock (block, midi);

    EXPECT_GT (peak (block, 0), 0.01f);
    EXPECT_GT (peak (block, 1), 0.01f);
}

TEST (ProcessorAudio, aChannelTheHostedPluginDoesNotWriteKeepsTheInput)
{
    const HostedVariant hosted ("monoout");
    const auto processor = makeProcessor();
    prepare (*processor, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo());

    // The values differ per channel, so channel 1 matching its own input also rules out a copy of
    // channel 0, which the instrument does write.
    const auto input = sentinelBlock (2, blockSize);
    auto block = input;
    auto midi = noteOn (60, 0);
    processor->processBlock (block, midi);

    for (int i = 0; i < blockSize; ++i)
        ASSERT_EQ (block.getSample (1, i), input.getSample (1, i)) << "sample " << i;

    EXPECT_NE (block.getSample (0, 100), input.getSample (0, 100)) << "channel 0 carries the instrument";
}

TEST (ProcessorAudio, theMidiBufferHoldsTheHostedPluginsOutputAfterwards)
{
    const HostedVariant hosted ("default");
    const auto processor = makeProcessor();
    prepare (*processor, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo());

    juce::AudioBuffer<float> block (2, blockSize);
    block.clear();
    auto midi = noteOn (60, 17);
    // The buffer is input and output at once: note 60 goes in and 60 + 12 = 72 comes back. A count
    // of 1 shows that the original note was replaced and not kept beside the answer.
    processor->processBlock (block, midi);

    // The instrument answers each note-on with the note an octave up.
    ASSERT_EQ (midi.getNumEvents(), 1);
    // Reading the first event is valid only because the count was asserted above; an empty buffer
    // has none.
    const auto event = *midi.begin();
    EXPECT_TRUE (event.getMessage().isNoteOn());
    EXPECT_EQ (event.getMessage().getNoteNumber(), 72);
}

TEST (ProcessorAudio, anEmptyBlockStillReachesTheHostedPlugin)
{
    const HostedVariant hosted ("default");
    const auto processor = makeProcessor();
    prepare (*processor, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo());

    // With no samples there is no sound to check, so the controller event serves as the evidence.
    // It would still be in the buffer if the processor had skipped the hosted plug-in, as it is
    // when nothing is hosted.
    juce::AudioBuffer<float> block (2, 0);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 0);
    processor->processBlock (block, midi);

    // The hosted instance swapped in what its plug-in sent, which was nothing.
    EXPECT_TRUE (midi.isEmpty());
}

TEST (ProcessorAudio, aHostedPluginWithMoreChannelsSeesSilenceAboveTheInputInEveryBlock)
{
    // The variant has four inputs and outputs and adds its inputs 2 and 3 to output 0; it writes
    // the instrument into all four outputs, so any of it left in the scratch's upper channels
    // would reach output 0 in the next block.
    const HostedVariant hosted ("quad");
    const auto processor = makeProcessor();
    prepare (*processor, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo());

    // Several blocks are needed because leftovers from one block can only show in the next. The
    // note starts in the first block and sounds on through the other three.
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (i);
        juce::AudioBuffer<float> block (2, blockSize);

        // Both channels get the same constant, so the input itself cannot make the two outputs
        // differ.
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (block.getWritePointer (c), 0.25f, blockSize);

        auto midi = i == 0 ? noteOn (69, 0) : juce::MidiBuffer();
        processor->processBlock (block, midi);

        // Only output 0 has inputs 2 and 3 added to it. If these are silent the two outputs match
        // sample for sample; anything left in them shifts output 0 alone.
        for (int s = 0; s < blockSize; ++s)
            ASSERT_EQ (block.getSample (0, s), block.getSample (1, s)) << "sample " << s;

        // Equal channels would also result if the input merely passed through. The distance from
        // 0.25 shows that the instrument was really heard in this block.
        EXPECT_GT (std::abs (block.getSample (0, 100) - 0.25f), 0.001f) << "the note sounds over the input";
    }
}
