// The wrapper's instance object: how it prepares the processor from the host's formats, and the
// play head it answers from the host's transport.
#include "ProbeBundle.h"
#include "WrapperInstance.h"

#include <gtest/gtest.h>

using namespace quorvel_test;

// Rate and formats are set on the controller before Initialize, since nothing after that call
// passes them on. The ASSERT ends the test on a refusal, as the figures read from the processor
// mean something only once it has been prepared.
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

// The second pair has a stereo input, so it is refused for its output alone. Any code but success
// passes, and EXPECT rather than ASSERT lets the processor be examined after the refusal and the
// other pair still run.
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
    // Stops here on an empty position, because every line below dereferences it.
    ASSERT_TRUE (position.hasValue());

    // The fallbacks differ from the expected figures, so a field the play head leaves unset fails
    // its check.
    EXPECT_EQ (position->getBpm().orFallback (0.0), 90.0);
    EXPECT_EQ (position->getTimeSignature()->numerator, 3);
    EXPECT_EQ (position->getTimeSignature()->denominator, 4);
    EXPECT_TRUE (position->getIsPlaying());
    EXPECT_EQ (position->getTimeInSamples().orFallback (0), 240000);
    EXPECT_DOUBLE_EQ (position->getTimeInSeconds().orFallback (0.0), 5.0);
    EXPECT_DOUBLE_EQ (position->getPpqPosition().orFallback (0.0), 7.5);
    // 7.5 / 3 = 2.5, so two bars are complete and a third is running; the expected count includes
    // the running one.
    EXPECT_EQ (position->getBarCount().orFallback (0), 3);
    EXPECT_DOUBLE_EQ (position->getPpqPositionOfLastBarStart().orFallback (0.0), 6.0);
    EXPECT_FALSE (position->getIsLooping());
}
