// The wrapper's chunks, as a host asks for them: the library's controls chunk 'elck' with every
// parameter's value but the bypass, and the processor's state block 'qCCq'.
#include "ProbeBundle.h"
#include "StateBlocks.h"
#include "WrapperInstance.h"

#include <InstanceState.h>

#include <gtest/gtest.h>

#include <thread>

using namespace quorvel_test;

namespace
{
constexpr AAX_CTypeID stateBlockID = AAX_FourCC ('q', 'C', 'C', 'q');
constexpr AAX_CTypeID controlsID = AAX_FourCC ('e', 'l', 'c', 'k');

// The size of `data` is the room offered on entry, and afterwards it becomes whatever GetChunk
// leaves in fSize. Offering 4096 bytes for a block of 160 ends with `data` cut to 160.
AAX_Result getChunk (AAX_IEffectParameters& instance, AAX_CTypeID id, std::vector<std::uint8_t>& data)
{
    AAX_SPlugInChunk chunk;
    chunk.fSize = (uint32_t) data.size();
    chunk.fData = data.data();
    const auto result = instance.GetChunk (id, &chunk);
    data.resize (chunk.fSize);
    return result;
}

AAX_Result setChunk (AAX_IEffectParameters& instance, AAX_CTypeID id, const std::vector<std::uint8_t>& data)
{
    AAX_SPlugInChunk chunk;
    chunk.fChunkID = id;
    chunk.fSize = (uint32_t) data.size();
    // fData points to mutable bytes, hence the cast. It borrows the vector's storage for the
    // length of the call; no copy is made here.
    chunk.fData = const_cast<std::uint8_t*> (data.data());
    return instance.SetChunk (id, &chunk);
}

// The chunk itself carries the identifier, as the comparison takes no separate one. The result
// code is checked here, so the caller gets only the answer.
AAX_CBoolean holdsPresentState (AAX_IEffectParameters& instance, const aaxhost::StoredChunk& stored)
{
    AAX_SPlugInChunk chunk;
    chunk.fChunkID = stored.id;
    chunk.fSize = (uint32_t) stored.data.size();
    chunk.fData = const_cast<std::uint8_t*> (stored.data.data());
    AAX_CBoolean equal = 2;
    EXPECT_EQ (instance.CompareActiveChunk (&chunk, &equal), AAX_SUCCESS);
    return equal;
}

// The result refers into `state`, so when `state` is a temporary the bytes must be copied within
// the same expression. A missing chunk throws, which fails the test at once instead of passing for
// an empty chunk.
const std::vector<std::uint8_t>& chunkOf (const aaxhost::StoredState& state, AAX_CTypeID id)
{
    for (const auto& chunk : state)
        if (chunk.id == id)
            return chunk.data;

    throw std::runtime_error ("no such chunk");
}

double valueOf (AAX_IEffectParameters& instance, const char* identifier)
{
    // Normalized values lie between 0 and 1, so -1.0 cannot be mistaken for one if the call writes
    // nothing.
    double value = -1.0;
    EXPECT_EQ (instance.GetParameterNormalizedValue (identifier, &value), AAX_SUCCESS) << identifier;
    return value;
}

/** A controls chunk of version 1 holding `values`, written byte by byte. */
std::vector<std::uint8_t> controlsChunk (const std::vector<std::pair<std::string, double>>& values, std::uint32_t version = 1)
{
    // Two words form the header, the version and the number of values. Each value then takes a
    // length byte, the identifier without a terminator and eight bytes for the double, so "0001
    // Gain" needs 1 + 9 + 8 = 18 bytes.
    std::vector<std::uint8_t> bytes (8);
    putWord (bytes, 0, version);
    putWord (bytes, 4, (std::uint32_t) values.size());

    for (const auto& [identifier, value] : values)
    {
        bytes.push_back ((std::uint8_t) identifier.size());
        bytes.insert (bytes.end(), identifier.begin(), identifier.end());
        std::uint64_t bits;
        std::memcpy (&bits, &value, sizeof (bits));

        // Writes the highest byte first on any machine. 0.5 has the bits 0x3fe0000000000000 and
        // becomes 3f, e0 and six zero bytes.
        for (int shift = 56; shift >= 0; shift -= 8)
            bytes.push_back ((std::uint8_t) (bits >> shift));
    }

    return bytes;
}

// Listed in the order of the instrument's parameters: tests take entry i as the identifier of
// parameter i, and the bypass follows at index 4.
const std::vector<std::string> standardIDs { "0001 Gain", "0002 Tone", "0003 Decay", "0004 Pan" };
} // namespace

TEST (WrapperChunks, theControlsChunkComesFirstAndTheStateBlockSecond)
{
    const HostedVariant hosted ("default");
    InitialisedInstance host;

    int32_t count = 0;
    ASSERT_EQ (host->GetNumberOfChunks (&count), AAX_SUCCESS);
    EXPECT_EQ (count, 2);

    AAX_CTypeID id = 0;
    EXPECT_EQ (host->GetChunkIDFromIndex (0, &id), AAX_SUCCESS);
    EXPECT_EQ (id, controlsID);
    EXPECT_EQ (host->GetChunkIDFromIndex (1, &id), AAX_SUCCESS);
    EXPECT_EQ (id, stateBlockID);
    // Two chunks have the indices 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ (host->GetChunkIDFromIndex (2, &id), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ (host->GetChunkIDFromIndex (-1, &id), AAX_ERROR_INVALID_ARGUMENT);

    const auto state = aaxhost::takeInstanceState (*host.instance);
    ASSERT_EQ (state.size(), 2u);
    EXPECT_EQ (state[0].id, controlsID);
    EXPECT_EQ (state[1].id, stateBlockID);
    // The wrapper adds nothing of its own: the chunk has the same bytes as a save made directly on
    // the processor.
    EXPECT_TRUE (sameBytes (save (host->getPluginInstance()), state[1].data));
}

TEST (WrapperChunks, theControlsChunkHoldsEveryValueButTheBypassUnderItsIdentifier)
{
    const HostedVariant hosted ("default");
    InitialisedInstance host;
    ASSERT_EQ (host->SetParameterNormalizedValue ("0002 Tone", 0.25), AAX_SUCCESS);
    ASSERT_EQ (host->SetParameterNormalizedValue ("MasterBypassID", 1.0), AAX_SUCCESS);

    const auto state = aaxhost::takeInstanceState (*host.instance);
    // Comparing whole chunks fixes the count and the order too. An entry for the bypass, just set
    // to 1.0, would make the count five and fail; the three parameters not touched are at their
    // first value, 0.5.
    EXPECT_EQ (chunkOf (state, controlsID), controlsChunk ({ { standardIDs[0], 0.5 }, { standardIDs[1], 0.25 },
                                                             { standardIDs[2], 0.5 }, { standardIDs[3], 0.5 } }));
}

TEST (WrapperChunks, aRestoredControlsChunkSetsTheValuesInItsOrder)
{
    const HostedVariant hosted ("default");
    std::vector<std::uint8_t> controls;

    {
        InitialisedInstance saved;
        saved->SetParameterNormalizedValue ("0001 Gain", 1.0);
        saved->SetParameterNormalizedValue ("0004 Pan", 0.125);
        // The inner scope ends this instance before the next is made, so the values can reach the
        // second one only through these bytes. The assignment copies them while the temporary
        // state they belong to still exists.
        controls = chunkOf (aaxhost::takeInstanceState (*saved.instance), controlsID);
    }

    InitialisedInstance host;
    ASSERT_EQ (setChunk (*host.instance, controlsID, controls), AAX_SUCCESS);
    EXPECT_EQ (valueOf (*host.instance, "0001 Gain"), 1.0);
    EXPECT_EQ (valueOf (*host.instance, "0002 Tone"), 0.5);
    EXPECT_EQ (valueOf (*host.instance, "0004 Pan"), 0.125);

    // Identifiers the instance does not have, and the bypass, are passed over; a repeated one
    // ends at its last value.
    ASSERT_EQ (setChunk (*host.instance, controlsID, controlsChunk ({ { "0099 Gone", 0.75 }, { "MasterBypassID", 1.0 },
                                                                     { "0003 Decay", 0.0 }, { "0003 Decay", 0.375 } })),
               AAX_SUCCESS);
    EXPECT_EQ (valueOf (*host.instance, "0003 Decay"), 0.375);
    // The chunk asked for 1.0. Entries that are passed over do not make the call fail, unlike the
    // damaged chunks of the next test.
    EXPECT_EQ (valueOf (*host.instance, "MasterBypassID"), 0.0);
}

TEST (WrapperChunks, aDamagedControlsChunkIsRefusedAndChangesNothing)
{
    const HostedVariant hosted ("default");
    InitialisedInstance host;
    // 44 bytes: a header of 8 and two entries of 18. The first length byte is at 8, its identifier
    // at 9 to 17 and its value at 18 to 25. The changes below use these offsets; index 10 is the
    // second character of the first identifier.
    const auto good = controlsChunk ({ { "0001 Gain", 0.25 }, { "0002 Tone", 0.75 } });
    const auto cut = [&good] (size_t length) { return std::vector<std::uint8_t> (good.begin(), good.begin() + (std::ptrdiff_t) length); };
    auto runOn = good;
    runOn.push_back (0);
    auto longCount = good;
    putWord (longCount, 4, 3);
    auto hugeCount = good;
    putWord (hugeCount, 4, 0xffffffff);
    auto noLength = good;
    noLength[8] = 0;
    auto longLength = good;
    longLength[8] = 32;
    auto nulInName = good;
    nulInName[10] = 0;

    // The entries must fill the chunk exactly, so one byte too many is refused just like one too
    // few. The values that are not finite sit in the second entry, behind a valid first one.
    const struct { const char* name; std::vector<std::uint8_t> bytes; } cases[] {
        { "empty", {} },
        { "header cut short", cut (7) },
        { "another version", controlsChunk ({ { "0001 Gain", 0.25 } }, 2) },
        { "value cut short", cut (good.size() - 1) },
        { "running on", runOn },
        { "count beyond the values", longCount },
        { "count beyond any room", hugeCount },
        { "empty identifier", noLength },
        { "identifier longer than 31 bytes", longLength },
        { "NUL in an identifier", nulInName },
        { "not a number", controlsChunk ({ { "0001 Gain", 0.25 }, { "0002 Tone", std::nan ("") } }) },
        { "infinite", controlsChunk ({ { "0001 Gain", 0.25 }, { "0002 Tone", HUGE_VAL } }) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (setChunk (*host.instance, controlsID, c.bytes), AAX_ERROR_INVALID_ARGUMENT);
        // In several cases the first entry is valid and asks for 0.25, yet the value stays at 0.5.
        // The chunk therefore has to be checked to its end before the first value is set.
        EXPECT_EQ (valueOf (*host.instance, "0001 Gain"), 0.5);
        EXPECT_EQ (valueOf (*host.instance, "0002 Tone"), 0.5);
    }
}

TEST (WrapperChunks, afterTheStateBlockTheHostHearsEveryValueButTheBypass)
{
    const HostedVariant hosted ("default");
    InitialisedInstance host;
    const auto& parameters = host->parameters();
    // Four parameters of the instrument and the bypass. The indices used below, 0 to 3 and then 4,
    // depend on this.
    ASSERT_EQ (parameters.NumParameters(), 5);

    ASSERT_EQ (setChunk (*host.instance, stateBlockID, makeBlock (0, 4, { { "Set", valueWords ({ 0.125f, 0.25f, 0.375f, 1.0f }) } })),
               AAX_SUCCESS);

    const double expected[] = { 0.125, 0.25, 0.375, 1.0 };

    for (int i = 0; i < 4; ++i)
    {
        // Checks the parameter object by index, then the value the instance reports by identifier,
        // as the two must agree. The expected fractions are exact in both float and double, so
        // plain equality is enough.
        EXPECT_EQ (parameters.GetParameter (i)->GetNormalizedValue(), expected[i]) << standardIDs[(size_t) i];
        EXPECT_EQ (valueOf (*host.instance, standardIDs[(size_t) i].c_str()), expected[i]);
    }

    EXPECT_EQ (parameters.GetParameter (4)->GetNormalizedValue(), 0.0) << "the bypass";
}

TEST (WrapperChunks, theHostsValuesFollowWithoutWritingIntoParametersOfTheSameHash)
{
    // "0001 Alpha" and "0002 hzkirto" hash alike, so the wrapper finds the second for both.
    const HostedVariant hosted ("collision");
    InitialisedInstance host;
    ASSERT_EQ (setChunk (*host.instance, stateBlockID, makeBlock (0, 2, { { "Pair", valueWords ({ 0.25f, 0.75f }) } })), AAX_SUCCESS);

    // The restored words must survive the update of the host's values. If the first parameter's
    // 0.25 were written back through the shared hash, it would end up in the second word, where
    // 0.75 belongs.
    EXPECT_EQ (SavedBlock (save (host->getPluginInstance())).words[0], valueWords ({ 0.25f, 0.75f }));
    // Read by index, which keeps the two parameters apart whatever their hashes.
    EXPECT_EQ (host->parameters().GetParameter (0)->GetNormalizedValue(), 0.25);
    EXPECT_EQ (host->parameters().GetParameter (1)->GetNormalizedValue(), 0.75);
}

// Asking for the size makes the block ready, and a successful copy uses it up. The steps therefore
// depend on their order: a copy with no size asked, one after another thread asked, then the size
// here, too little room, enough room, and a second copy.
TEST (WrapperChunks, aStateBlockIsCopiedOnlyOnTheThreadThatAskedItsSize)
{
    const HostedVariant hosted ("default");
    InitialisedInstance host;
    std::vector<std::uint8_t> data (4096);

    EXPECT_EQ (getChunk (*host.instance, stateBlockID, data), AAX_ERROR_CHUNK_NOT_SIZED);
    EXPECT_EQ (AAX_ERROR_CHUNK_NOT_SIZED, 20700);

    // Another thread's size request marks only that thread's block valid.
    std::thread other ([&host] { uint32_t size = 0; host->GetChunkSize (stateBlockID, &size); });
    // Joined before the next attempt, so the other thread's request is complete when this thread
    // is refused.
    other.join();
    EXPECT_EQ (getChunk (*host.instance, stateBlockID, data), AAX_ERROR_CHUNK_NOT_SIZED);

    uint32_t size = 0;
    ASSERT_EQ (host->GetChunkSize (stateBlockID, &size), AAX_SUCCESS);
    // One program with four parameters: 16 header bytes, an entry of 64 + 4 * 4 = 80, and 64
    // reserved bytes.
    ASSERT_EQ (size, 160u);

    // Too little room copies nothing and keeps the block for another try.
    std::vector<std::uint8_t> small (100, 0xee);
    // 100 bytes are offered for 160. The fill value would reveal even a partial copy, and the
    // unchanged length shows that fSize was left at 100.
    EXPECT_EQ (getChunk (*host.instance, stateBlockID, small), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ (small, std::vector<std::uint8_t> (100, 0xee));

    EXPECT_EQ (getChunk (*host.instance, stateBlockID, data), AAX_SUCCESS);
    // `data` now has exactly the size of the block, so the refusal that follows cannot be for lack
    // of room.
    EXPECT_EQ (data.size(), 160u);

    // The copy used the block up.
    EXPECT_EQ (getChunk (*host.instance, stateBlockID, data), AAX_ERROR_CHUNK_NOT_SIZED);
}

TEST (WrapperChunks, compareTellsWhetherAChunkHoldsThePresentState)
{
    const HostedVariant hosted ("default");
    InitialisedInstance host;
    const auto state = aaxhost::takeInstanceState (*host.instance);

    for (const auto& chunk : state)
        EXPECT_TRUE (holdsPresentState (*host.instance, chunk)) << chunk.id;

    // A single value is enough to make both chunks differ: the controls chunk stores it under its
    // identifier, the state block as one of the instrument's words.
    ASSERT_EQ (host->SetParameterNormalizedValue ("0003 Decay", 0.875), AAX_SUCCESS);

    for (const auto& chunk : state)
        EXPECT_FALSE (holdsPresentState (*host.instance, chunk)) << chunk.id;
}

TEST (WrapperChunks, unknownChunksAreRefused)
{
    InitialisedInstance host;
    const AAX_CTypeID unknown = AAX_FourCC ('x', 'x', 'x', 'x');
    uint32_t size = 0;
    AAX_SPlugInChunk chunk;
    // Only the identifier is filled in, as the refusals expected below rest on it alone.
    chunk.fChunkID = unknown;
    AAX_CBoolean equal = 0;

    EXPECT_EQ (host->GetChunkSize (unknown, &size), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ (host->GetChunk (unknown, &chunk), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ (host->SetChunk (unknown, &chunk), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ (host->CompareActiveChunk (&chunk, &equal), AAX_ERROR_INVALID_ARGUMENT);
    // With a known identifier a null pointer gets an error code of its own, distinct from the one
    // for unknown chunks.
    EXPECT_EQ (host->GetChunkSize (stateBlockID, nullptr), AAX_ERROR_NULL_ARGUMENT);
    EXPECT_EQ (host->SetChunk (stateBlockID, nullptr), AAX_ERROR_NULL_ARGUMENT);
}
