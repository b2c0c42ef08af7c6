// The wrapper's instance object: how it prepares the processor from the host's formats, and the
// play head it answers from the host's transport.
#include "HostBlocks.h"
#include "ProbeBundle.h"
#include "WrapperInstance.h"

#include <gtest/gtest.h>

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <sstream>

using namespace quorvel_test;

TEST (Wrapper, preparesTheProcessorWithTheHostsStereoFormatsAndTheFirstBlockSize)
{
    aaxhost::Controller controller (AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo);
    controller.setSampleRate (44100.0);
    const auto instance = makeInstance();

    ASSERT_EQ (instance->Initialize (&controller), AAX_SUCCESS);

    const auto& processor = instance->getPluginInstance();
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getSampleRate(), 44100.0);
    EXPECT_EQ (processor.getBlockSize(), 1024);
    EXPECT_EQ (controller.latency(), 0);
    EXPECT_EQ (instance->Uninitialize(), AAX_SUCCESS);
}

TEST (Wrapper, refusesFormatsTheChannelConfigurationDoesNotCover)
{
    for (const auto& [input, output] : { std::pair { AAX_eStemFormat_Mono, AAX_eStemFormat_Mono },
                                         { AAX_eStemFormat_Stereo, AAX_eStemFormat_5_1 } })
    {
        aaxhost::Controller controller (input, output);
        const auto instance = makeInstance();
        EXPECT_NE (instance->Initialize (&controller), AAX_SUCCESS);
        EXPECT_EQ (instance->getPluginInstance().getTotalNumOutputChannels(), 0) << "the buses stay inactive";
    }
}

TEST (Wrapper, answersThePlayHeadFromTheHostsTransport)
{
    aaxhost::Controller controller (AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo);
    controller.setSampleRate (48000.0);
    controller.transport().setTempoMap (aaxhost::TempoMap ({ { 0.0, 90.0 } }, 3, 4));
    const auto instance = makeInstance();
    ASSERT_EQ (instance->Initialize (&controller), AAX_SUCCESS);

    // 90 bpm: 1.5 quarter notes a second, so 5 seconds in is quarter note 7.5, in the third
    // bar of 3/4, which began at quarter note 6.
    controller.transport().moveTo (5 * 48000, true);
    const auto position = instance->getPosition();
    ASSERT_TRUE (position.hasValue());

    EXPECT_EQ (position->getBpm().orFallback (0.0), 90.0);
    EXPECT_EQ (position->getTimeSignature()->numerator, 3);
    EXPECT_EQ (position->getTimeSignature()->denominator, 4);
    EXPECT_TRUE (position->getIsPlaying());
    EXPECT_EQ (position->getTimeInSamples().orFallback (0), 240000);
    EXPECT_DOUBLE_EQ (position->getTimeInSeconds().orFallback (0.0), 5.0);
    EXPECT_DOUBLE_EQ (position->getPpqPosition().orFallback (0.0), 7.5);
    EXPECT_EQ (position->getBarCount().orFallback (0), 3);
    EXPECT_DOUBLE_EQ (position->getPpqPositionOfLastBarStart().orFallback (0.0), 6.0);
    EXPECT_FALSE (position->getIsLooping());
}

TEST (Wrapper, answersEachBlockFromTheTransportAsItStandsForThatBlock)
{
    const InstrumentLog log;
    const HostedVariant hosted ("default");
    aaxhost::Controller controller (AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo);
    controller.setSampleRate (48000.0);
    controller.transport().setTempoMap (aaxhost::TempoMap ({ { 0.0, 240.0 }, { 1.0, 120.0 } }, 3, 4));
    const auto instance = makeInstance();
    ASSERT_EQ (instance->Initialize (&controller), AAX_SUCCESS);

    // Blocks of 0.1 seconds across the tempo change, the second bar and a stop; what the hosted
    // plug-in reads in each block must be what the play head answers between blocks.
    constexpr int blockSize = 4800, numBlocks = 14;
    HostBlocks blocks (*instance, blockSize);
    std::vector<juce::AudioPlayHead::PositionInfo> expected;

    for (int block = 0; block < numBlocks; ++block)
    {
        controller.transport().moveTo (block * blockSize, block < 12);
        expected.push_back (*instance->getPosition());
        blocks.process (blockSize);
    }

    const auto lines = log.linesStartingWith ("time ");
    ASSERT_EQ (lines.size(), expected.size());

    for (size_t i = 0; i < lines.size(); ++i)
    {
        SCOPED_TRACE (lines[i]);
        std::istringstream fields (lines[i].substr (5));
        double samplePosition = 0, quarterNotes = 0, lastBarStart = 0, tempo = 0;
        int flags = 0;
        fields >> samplePosition >> quarterNotes >> lastBarStart >> tempo >> flags;

        EXPECT_EQ (samplePosition, (double) *expected[i].getTimeInSamples());
        EXPECT_EQ (quarterNotes, *expected[i].getPpqPosition());
        EXPECT_EQ (lastBarStart, *expected[i].getPpqPositionOfLastBarStart());
        EXPECT_EQ (tempo, *expected[i].getBpm());
        EXPECT_EQ ((flags & kVstTransportPlaying) != 0, expected[i].getIsPlaying());
    }

    // 1.1 seconds in: four quarter notes in the first second, then 0.2; the second bar of 3/4
    // began at quarter note 3.
    EXPECT_EQ (*expected[11].getBpm(), 120.0);
    EXPECT_NEAR (*expected[11].getPpqPosition(), 4.2, 1.0e-6);
    EXPECT_DOUBLE_EQ (*expected[11].getPpqPositionOfLastBarStart(), 3.0);
    EXPECT_FALSE (expected[12].getIsPlaying());
}
