// The wrapper's chunks, as a host asks for them: the processor's state block under 'qCCq'.
#include "ProbeBundle.h"
#include "StateBlocks.h"

#include <Controller.h>
#include <InstanceState.h>
#include <JuceAAX_Processor.h>

#include <gtest/gtest.h>

#include <thread>

using namespace quorvel_test;

namespace
{
constexpr AAX_CTypeID stateBlockID = AAX_FourCC ('q', 'C', 'C', 'q');

struct InitialisedInstance
{
    InitialisedInstance()
        : instance (static_cast<AAXClasses::JuceAAX_Processor*> (AAXClasses::JuceAAX_Processor::Create()))
    {
        EXPECT_EQ (instance->Initialize (&controller), AAX_SUCCESS);
    }

    ~InitialisedInstance() { instance->Uninitialize(); }

    aaxhost::Controller controller { AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo };
    std::unique_ptr<AAXClasses::JuceAAX_Processor> instance;
};

AAX_Result getChunk (AAX_IEffectParameters& instance, std::vector<std::uint8_t>& data)
{
    AAX_SPlugInChunk chunk;
    chunk.fSize = (uint32_t) data.size();
    chunk.fData = data.data();
    const auto result = instance.GetChunk (stateBlockID, &chunk);
    data.resize (chunk.fSize);
    return result;
}

AAX_Result setChunk (AAX_IEffectParameters& instance, const std::vector<std::uint8_t>& data)
{
    AAX_SPlugInChunk chunk;
    chunk.fChunkID = stateBlockID;
    chunk.fSize = (uint32_t) data.size();
    chunk.fData = const_cast<std::uint8_t*> (data.data());
    return instance.SetChunk (stateBlockID, &chunk);
}
} // namespace

TEST (WrapperChunks, theStateBlockIsTheInstancesChunk)
{
    const HostedVariant hosted ("default");
    InitialisedInstance host;

    int32_t count = 0;
    ASSERT_EQ (host.instance->GetNumberOfChunks (&count), AAX_SUCCESS);
    EXPECT_EQ (count, 1);

    AAX_CTypeID id = 0;
    EXPECT_EQ (host.instance->GetChunkIDFromIndex (0, &id), AAX_SUCCESS);
    EXPECT_EQ (id, stateBlockID);
    EXPECT_EQ (host.instance->GetChunkIDFromIndex (1, &id), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ (host.instance->GetChunkIDFromIndex (-1, &id), AAX_ERROR_INVALID_ARGUMENT);

    const auto state = aaxhost::takeInstanceState (*host.instance);
    ASSERT_EQ (state.size(), 1u);
    EXPECT_EQ (state[0].data.size(), 160u);
    EXPECT_TRUE (sameBytes (save (host.instance->getPluginInstance()), state[0].data));
}

TEST (WrapperChunks, aChunkIsCopiedOnlyOnTheThreadThatAskedItsSize)
{
    const HostedVariant hosted ("default");
    InitialisedInstance host;
    std::vector<std::uint8_t> data (4096);

    EXPECT_EQ (getChunk (*host.instance, data), AAX_ERROR_CHUNK_NOT_SIZED);
    EXPECT_EQ (AAX_ERROR_CHUNK_NOT_SIZED, 20700);

    // Another thread's size request marks only that thread's block valid.
    std::thread other ([&host] { uint32_t size = 0; host.instance->GetChunkSize (stateBlockID, &size); });
    other.join();
    EXPECT_EQ (getChunk (*host.instance, data), AAX_ERROR_CHUNK_NOT_SIZED);

    uint32_t size = 0;
    ASSERT_EQ (host.instance->GetChunkSize (stateBlockID, &size), AAX_SUCCESS);
    ASSERT_EQ (size, 160u);

    // Too little room copies nothing and keeps the block for another try.
    std::vector<std::uint8_t> small (100, 0xee);
    EXPECT_EQ (getChunk (*host.instance, small), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ (small, std::vector<std::uint8_t> (100, 0xee));

    EXPECT_EQ (getChunk (*host.instance, data), AAX_SUCCESS);
    EXPECT_EQ (data.size(), 160u);

    // The copy used the block up.
    EXPECT_EQ (getChunk (*host.instance, data), AAX_ERROR_CHUNK_NOT_SIZED);
}

TEST (WrapperChunks, setChunkRestoresTheProcessorAndCompareFollowsIt)
{
    const HostedVariant hosted ("default");
    InitialisedInstance host;
    const auto words = valueWords ({ 0.125f, 0.25f, 0.375f, 1.0f });
    const auto block = makeBlock (0, 4, { { "Set", words } });

    ASSERT_EQ (setChunk (*host.instance, block), AAX_SUCCESS);
    const auto state = aaxhost::takeInstanceState (*host.instance);
    EXPECT_EQ (SavedBlock (save (host.instance->getPluginInstance())).words[0], words);

    AAX_SPlugInChunk present;
    present.fChunkID = stateBlockID;
    present.fSize = (uint32_t) state[0].data.size();
    present.fData = const_cast<std::uint8_t*> (state[0].data.data());
    AAX_CBoolean equal = 0;
    ASSERT_EQ (host.instance->CompareActiveChunk (&present, &equal), AAX_SUCCESS);
    EXPECT_TRUE (equal);

    ASSERT_EQ (setChunk (*host.instance, makeBlock (0, 4, { { "Other", valueWords ({ 0.5f, 0.5f, 0.5f, 0.5f }) } })), AAX_SUCCESS);
    ASSERT_EQ (host.instance->CompareActiveChunk (&present, &equal), AAX_SUCCESS);
    EXPECT_FALSE (equal);
}

TEST (WrapperChunks, unknownChunksAreRefused)
{
    InitialisedInstance host;
    const AAX_CTypeID unknown = AAX_FourCC ('x', 'x', 'x', 'x');
    uint32_t size = 0;
    AAX_SPlugInChunk chunk;
    chunk.fChunkID = unknown;

    EXPECT_EQ (host.instance->GetChunkSize (unknown, &size), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ (host.instance->GetChunk (unknown, &chunk), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ (host.instance->SetChunk (unknown, &chunk), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ (host.instance->GetChunkSize (stateBlockID, nullptr), AAX_ERROR_NULL_ARGUMENT);
    EXPECT_EQ (host.instance->SetChunk (stateBlockID, nullptr), AAX_ERROR_NULL_ARGUMENT);
}
