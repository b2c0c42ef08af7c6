// The wrapper's instance object prepared and re-prepared by the host, also while its audio
// thread runs blocks, and what the host hears while it is not prepared.
#include "HostBlocks.h"
#include "ProbeBundle.h"

#include <Transport.h>

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

using namespace quorvel_test;

namespace
{
constexpr int maxBlockSize = 2048;

/** A host whose input stem format changes, as when the user changes the track's format. */
class SwitchingController final : public AAX_IController
{
public:
    explicit SwitchingController (AAX_EStemFormat inputFormat) : input (inputFormat) {}

    void setInputFormat (AAX_EStemFormat format) noexcept { input = format; }

    AAX_Result GetSampleRate (AAX_CSampleRate* sampleRate) const override             { *sampleRate = 48000.0; return AAX_SUCCESS; }
    AAX_Result GetInputStemFormat (AAX_EStemFormat* format) const override            { *format = input.load(); return AAX_SUCCESS; }
    AAX_Result GetOutputStemFormat (AAX_EStemFormat* format) const override           { *format = AAX_eStemFormat_Stereo; return AAX_SUCCESS; }
    AAX_Result SetSignalLatency (int32_t) override                                    { return AAX_SUCCESS; }
    const AAX_ITransport* GetTransport() const override                               { return &transport; }
    AAX_Result ReportAssertionFailure (const char*) override                          { return AAX_SUCCESS; }
    AAX_IAutomationDelegate* GetAutomationDelegate() const override                   { return nullptr; }

private:
    std::atomic<AAX_EStemFormat> input;
    aaxhost::Transport transport;
};

std::unique_ptr<AAXClasses::JuceAAX_Processor> makeInstance()
{
    return std::unique_ptr<AAXClasses::JuceAAX_Processor> (static_cast<AAXClasses::JuceAAX_Processor*> (AAXClasses::JuceAAX_Processor::Create()));
}

/** Resets the instance's prepared-state field, as the host does; answers the flag it wrote. */
int32_t resetPreparedState (AAXClasses::JuceAAX_Processor& instance, AAX_Result expected)
{
    int32_t prepared = -1;
    EXPECT_EQ (instance.ResetFieldData (AAXClasses::JUCEAlgorithmIDs::preparedFlag, &prepared, sizeof (prepared)), expected);
    return prepared;
}
} // namespace

TEST (WrapperPreparation, aBlockWhileNotPreparedLeavesTheHostsOutputsSilent)
{
    const HostedVariant hosted ("default");

    struct Case
    {
        const char* name;
        AAX_EStemFormat initialInput;    ///< the host's format when it initialises the instance
        bool refusedByReset;             ///< the host then changes to mono and resets the prepared state
    };

    for (const auto& [name, initialInput, refusedByReset] : { Case { "refused at initialisation", AAX_eStemFormat_Mono, false },
                                                              Case { "refused at a reset", AAX_eStemFormat_Stereo, true } })
    {
        SCOPED_TRACE (name);
        SwitchingController controller (initialInput);
        const auto instance = makeInstance();
        instance->Initialize (&controller);

        if (refusedByReset)
        {
            controller.setInputFormat (AAX_eStemFormat_Mono);
            EXPECT_EQ (resetPreparedState (*instance, AAX_ERROR_INVALID_ARGUMENT), 0);
        }

        HostBlocks blocks (*instance, maxBlockSize);
        blocks.fill (0.25f, 0.5f);
        blocks.process (256, { HostBlocks::noteOn (60, 0) });
        EXPECT_EQ (blocks.outputPeak (256), 0.0f) << "neither the input nor what the outputs held before";

        instance->Uninitialize();
    }
}

TEST (WrapperPreparation, resettingThePreparedStateWhileBlocksRunIsSafe)
{
    const HostedVariant hosted ("default");
    SwitchingController controller (AAX_eStemFormat_Stereo);
    const auto instance = makeInstance();
    ASSERT_EQ (instance->Initialize (&controller), AAX_SUCCESS);

    HostBlocks blocks (*instance, maxBlockSize);
    std::atomic<bool> stop { false };
    std::atomic<int> blocksRun { 0 };

    // Blocks of two sizes, so that preparations on both threads size the buffers anew, with a
    // pause after each, as an audio thread waits for the next callback.
    std::thread audio ([&]
    {
        for (int block = 0; ! stop; ++block, ++blocksRun)
        {
            blocks.process (block % 2 == 0 ? 64 : maxBlockSize, { HostBlocks::noteOn (60 + block % 12, 5) });
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    });

    // Each change of the prepared state waits for another block, then busy-waits a varying while,
    // so that the changes fall anywhere in the blocks and between them.
    std::minstd_rand random (1);
    const auto letBlocksRun = [&]
    {
        for (const auto until = blocksRun + 1; blocksRun < until;)
            ;

        for (volatile auto spin = random() % 400000; spin > 0; spin = spin - 1)
            ;
    };

    for (int i = 0; i < 20; ++i)
    {
        // The mono input is refused, which releases the processor; stereo prepares it again.
        controller.setInputFormat (AAX_eStemFormat_Mono);
        EXPECT_EQ (resetPreparedState (*instance, AAX_ERROR_INVALID_ARGUMENT), 0);
        letBlocksRun();
        controller.setInputFormat (AAX_eStemFormat_Stereo);
        EXPECT_EQ (resetPreparedState (*instance, AAX_SUCCESS), 1);
        letBlocksRun();
    }

    stop = true;
    audio.join();

    blocks.fill (0.0f, 0.0f);
    blocks.process (256, { HostBlocks::noteOn (69, 0) });
    EXPECT_GT (blocks.outputPeak (256), 0.01f) << "prepared again, the instrument sounds";
    EXPECT_EQ (instance->Uninitialize(), AAX_SUCCESS);
}
