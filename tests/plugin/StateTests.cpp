// The processor's stored state block: what a save writes, what a restore applies to the hosted
// instrument, and the blocks a restore refuses.
#include "ProbeBundle.h"
#include "StateBlocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace quorvel_test;

namespace
{
constexpr std::uint32_t half = 0x3f000000; // the bits of 0.5f, every parameter's first value

std::vector<std::uint32_t> repeated (std::size_t count, std::uint32_t word)
{
    return std::vector<std::uint32_t> (count, word);
}

// Reads entry 0 only, from `first` up to but not including `end`. Nothing checks the range, so
// `end` must not exceed the number of words in the entry: 2 and 1024 give 1022 words.
std::vector<std::uint32_t> wordsFrom (const SavedBlock& block, std::size_t first, std::size_t end)
{
    return { block.words[0].begin() + (std::ptrdiff_t) first, block.words[0].begin() + (std::ptrdiff_t) end };
}
} // namespace

// The size is the sum of 16 header bytes, one entry of 64 name bytes and 1024 four-byte words, and
// 64 reserved bytes: 16 + 64 + 4096 + 64 = 4240. The offsets below follow from it: the name at 16,
// the words from 80, the reserved bytes from 4176.
TEST (State, oneProgramAndAFullBankMakeTheBlockOf4240Bytes)
{
    // Locals are destroyed in reverse order, so a variant declared before the processor stays in
    // place for the processor's whole life.
    const HostedVariant hosted ("params1024");
    const auto processor = makeProcessor();
    const auto block = save (*processor);

    ASSERT_EQ (block.getSize(), 4240u);
    const auto* bytes = static_cast<const std::uint8_t*> (block.getData());

    EXPECT_EQ (std::string (reinterpret_cast<const char*> (bytes), 4), "qmkz");
    // Three words with the highest byte first: current program 0, 1024 parameters (0x00000400) and
    // one program. Comparing raw bytes pins the byte order without relying on the helper wordAt.
    const std::uint8_t counts[] = { 0, 0, 0, 0,  0, 0, 4, 0,  0, 0, 0, 1 };
    EXPECT_EQ (std::memcmp (bytes + 4, counts, sizeof (counts)), 0);

    const std::string name (reinterpret_cast<const char*> (bytes + 16), 64);
    // The name takes nine bytes, so the other 55 of the field must all be zero, not just the one
    // that ends the text.
    EXPECT_EQ (name, std::string ("Program 1") + std::string (55, '\0'));

    for (std::size_t offset = 80; offset < 4176; offset += 4)
        ASSERT_EQ (wordAt (block, offset), half) << "word at " << offset;

    for (std::size_t offset = 4176; offset < 4240; ++offset)
        ASSERT_EQ (bytes[offset], 0) << "reserved byte " << offset;
}

TEST (State, saveAndRestoreRoundTripTheRecordAndTheProgram)
{
    const HostedVariant hosted ("fourprograms");
    const auto processor = makeProcessor();

    processor->setCurrentProgram (2);
    processor->changeProgramName (2, "Kept");
    // Multiples of 1/8 are exact in a float, so the values can be compared as bit patterns after
    // passing through the instrument.
    restore (*processor, makeBlock (2, 4, { { "Kept", valueWords ({ 0.125f, 0.25f, 0.375f, 1.0f }) } }));
    const auto saved = save (*processor);

    const SavedBlock block (saved);
    EXPECT_EQ (block.currentProgram, 2);
    EXPECT_EQ (block.numParameters, 4);
    ASSERT_EQ (block.numPrograms, 4);
    EXPECT_EQ (block.words[0], valueWords ({ 0.125f, 0.25f, 0.375f, 1.0f }));

    // The processor holds one record, and every entry is written from it.
    for (int program = 0; program < 4; ++program)
    {
        EXPECT_EQ (block.names[(size_t) program], "Kept");
        EXPECT_EQ (block.words[(size_t) program], block.words[0]);
    }

    // Moves everything the block stores away from the saved state: another program, another name
    // and four other values. The restore further down then has to select program 2 again as well
    // as bring back the words.
    processor->setCurrentProgram (1);
    processor->changeProgramName (1, "Changed");
    restore (*processor, makeBlock (1, 4, { { "Changed", valueWords ({ 0.75f, 0.5f, 0.25f, 0.0f }) } }));
    // If the two states were equal here, a restore that did nothing would pass the checks below.
    ASSERT_NE (save (*processor), saved);

    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (save (*processor), saved);
    EXPECT_EQ (processor->getCurrentProgram(), 2);
    EXPECT_EQ (processor->getProgramName (2), "Kept");
}

TEST (State, withoutProgramsTheBlockIsTheHeaderAndTheReservedBytes)
{
    const InstrumentLog log;
    const HostedVariant hosted ("noprograms");
    const auto processor = makeProcessor();
    const auto saved = save (*processor);

    // 16 header bytes and 64 reserved ones. The words belong to the entries, so without entries
    // there are none, although the header still counts four parameters.
    ASSERT_EQ (saved.getSize(), 80u);
    EXPECT_EQ (wordAt (saved, 4), 0u);
    EXPECT_EQ (wordAt (saved, 8), 4u);
    EXPECT_EQ (wordAt (saved, 12), 0u);

    for (std::size_t offset = 16; offset < 80; ++offset)
        ASSERT_EQ (static_cast<const char*> (saved.getData())[offset], 0);

    // Restored, it sends the record; the framework drops the program selection, as the
    // instrument has no programs to select.
    const auto programsBefore = log.linesStartingWith ("program").size();
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    // The size sent does not depend on the block: 80 bytes without a single word still lead to a
    // chunk of 4128 bytes. As the whole list is compared, neither making the processor nor saving
    // it may have sent a chunk before.
    EXPECT_EQ (log.linesStartingWith ("setchunk"), (std::vector<std::string> { "setchunk 4128 noprograms" }));
    EXPECT_EQ (log.linesStartingWith ("program").size(), programsBefore);
}

TEST (State, aBlockWithoutEntriesSendsTheRecordAsItStands)
{
    const HostedVariant hosted ("fourprograms");
    const auto processor = makeProcessor();

    // Fills the record with a name and a set of values that no program of the instrument starts
    // with, so they can be recognised once another program is current.
    restore (*processor, makeBlock (0, 4, { { "Alpha", valueWords ({ 0.25f, 0.5f, 0.75f, 1.0f }) } }));
    processor->setCurrentProgram (1);

    // The record still holds what the restore put there, so program 1 is now renamed and set
    // alike; a zeroed record would have emptied the name, and none would have left it.
    restore (*processor, makeBlock (1, 4, {}));
    const SavedBlock block (save (*processor));
    EXPECT_EQ (block.currentProgram, 1);
    EXPECT_EQ (block.names[0], "Alpha");
    EXPECT_EQ (block.words[0], valueWords ({ 0.25f, 0.5f, 0.75f, 1.0f }));
}

TEST (State, theTagIsNotExamined)
{
    const HostedVariant hosted ("default");
    const auto processor = makeProcessor();

    const char* const tags[] = { "qmkz", "abcd", "\0\0\0\0" };

    // The second value differs in each round: 0.125, 0.25, then 0.375. If a tag led to a refusal,
    // the instrument would still hold the words from before and the comparison would fail.
    for (int i = 0; i < 3; ++i)
    {
        const auto words = valueWords ({ 0.0625f, float (i + 1) / 8.0f, 0.25f, 0.875f });
        restore (*processor, makeBlock (0, 4, { { "Tagged", words } }, 1, tags[i]));
        EXPECT_EQ (SavedBlock (save (*processor)).words[0], words) << "tag " << i;
    }
}

TEST (State, aProgramNameComesBackCutTo31Characters)
{
    const HostedVariant hosted ("default");
    const auto processor = makeProcessor();
    const std::string longName = "Evening strings with a slow attack and long release";

    // The lengths lie on both sides of the limit: 31 characters come back whole, while 40 lose the
    // last nine and end inside a word, as "Evening strings with a slow att". The empty name
    // follows "Short" on the same processor, so it also shows that an empty name replaces an
    // earlier one.
    const struct { std::string stored, restored; } cases[] {
        { "Short", "Short" },
        { "", "" },
        { longName.substr (0, 31), longName.substr (0, 31) },
        { longName.substr (0, 40), longName.substr (0, 31) },
        { std::string (64, 'x'), std::string (31, 'x') }, // no NUL in the whole field
    };

    for (const auto& c : cases)
    {
        restore (*processor, makeBlock (0, 4, { { c.stored, valueWords ({ 0.5f, 0.5f, 0.5f, 0.5f }) } }));
        EXPECT_EQ (SavedBlock (save (*processor)).names[0], c.restored) << "stored " << c.stored.size() << " bytes";
    }
}

// The instrument decides how many words are saved, the block and the record how many are applied.
// This gives three ranges to check: words 0 and 1 come from the block, 2 to 1023 from what the
// record held before, and 1024 to 19999 lie outside the record.
TEST (State, aBlockWithFewerWordsChangesOnlyThoseOfTheRecord)
{
    const HostedVariant hosted ("manyparams");
    const auto twoWords = makeBlock (0, 2, { { "Two", valueWords ({ 0.25f, 0.75f }) } });

    // A fresh processor's record is zero beyond the block's words.
    {
        const auto processor = makeProcessor();
        restore (*processor, twoWords);
        const SavedBlock block (save (*processor));

        EXPECT_EQ (block.numParameters, 20000) << "the hosted instance's own count, not the exposed 19999";
        ASSERT_EQ (block.numPrograms, 1);
        EXPECT_EQ (block.names[0], "Two");
        EXPECT_EQ (wordsFrom (block, 0, 2), valueWords ({ 0.25f, 0.75f }));
        EXPECT_EQ (wordsFrom (block, 2, 1024), repeated (1022, 0));
        EXPECT_EQ (wordsFrom (block, 1024, 20000), repeated (18976, 0)) << "parameters beyond the record are saved as zero";
    }

    // After a save the record holds the instrument's words, and those beyond the block stay.
    {
        const auto processor = makeProcessor();
        // Called for its side effect, so the result is dropped: a save reads the instrument's
        // state into the record. Without this line the case would repeat the one above and find
        // zeros from word 2 on.
        save (*processor);
        restore (*processor, twoWords);
        const SavedBlock block (save (*processor));

        EXPECT_EQ (wordsFrom (block, 0, 2), valueWords ({ 0.25f, 0.75f }));
        EXPECT_EQ (wordsFrom (block, 2, 1024), repeated (1022, half));
        EXPECT_EQ (wordsFrom (block, 1024, 20000), repeated (18976, 0));
    }
}

TEST (State, aBlockWithMoreWordsThanTheRecordAppliesTheFirst1024)
{
    // The first variant has exactly as many parameters as the record has words, the second far
    // more. The same cut at 1024 in both shows that the record sets the limit, not the instrument.
    for (const auto* variant : { "params1024", "manyparams" })
    {
        SCOPED_TRACE (variant);
        const HostedVariant hosted (variant);
        const auto processor = makeProcessor();

        std::vector<std::uint32_t> words;

        // Each word is a different multiple of 1/2048, exact in a float, so a shifted or repeated
        // word would show. The last one applied is 1023/2048; the 76 words after it are passed
        // over without the block being refused.
        for (int i = 0; i < 1100; ++i)
            words.push_back (valueWord (float (i) / 2048.0f));

        restore (*processor, makeBlock (0, 1100, { { "Wide", words } }));
        const SavedBlock block (save (*processor));
        EXPECT_EQ (wordsFrom (block, 0, 1024), std::vector<std::uint32_t> (words.begin(), words.begin() + 1024));
        EXPECT_EQ (block.names[0], "Wide");
    }
}

TEST (State, theStoredProgramIsSelectedAndClampedByTheFramework)
{
    const InstrumentLog log;
    const HostedVariant hosted ("fourprograms");
    const auto processor = makeProcessor();

    // The order matters: the current program goes from 0 to 2, 3, 0 and 1, so every case needs a
    // real change. Stored -5 must move it from 3 to 0, which an ignored value would not do. The
    // last case leaves program 1 current, and the check after the loop depends on that.
    const struct { std::int32_t stored; int selected; } cases[] { { 2, 2 }, { 99, 3 }, { -5, 0 }, { 1, 1 } };

    for (const auto& c : cases)
    {
        restore (*processor, makeBlock (c.stored, 4, {}));
        EXPECT_EQ (processor->getCurrentProgram(), c.selected) << "stored " << c.stored;
    }

    // The program that is current already is not selected again.
    const auto selections = log.linesStartingWith ("program").size();
    restore (*processor, makeBlock (1, 4, {}));
    EXPECT_EQ (log.linesStartingWith ("program").size(), selections);
}

TEST (State, aSaveAppendsBehindTheBytesTheBlockHolds)
{
    const HostedVariant hosted ("default");
    const auto processor = makeProcessor();
    // Serves as the expected bytes for the second save, which works because saving an unchanged
    // instrument twice gives the same block.
    const auto alone = save (*processor);

    juce::MemoryBlock destination ("abc", 3);
    processor->getStateInformation (destination);

    ASSERT_EQ (destination.getSize(), 3 + alone.getSize());
    EXPECT_EQ (std::memcmp (destination.getData(), "abc", 3), 0);
    EXPECT_EQ (std::memcmp (static_cast<const char*> (destination.getData()) + 3, alone.getData(), alone.getSize()), 0);
}

// A refusal has three sides: no chunk sent, no program selected, and the record unchanged. The
// last cannot be seen by saving alone, as a save first refills the record from the instrument; the
// record therefore has to be sent to the instrument before it is saved.
TEST (State, malformedBlocksApplyNothing)
{
    const InstrumentLog log;
    const HostedVariant hosted ("default");
    const auto processor = makeProcessor();

    // A state that shares no value and no name with the malformed block, whose words are all 1.0,
    // so even a single word applied from it would be noticed.
    restore (*processor, makeBlock (0, 4, { { "Before", valueWords ({ 0.125f, 0.25f, 0.375f, 0.5f }) } }));
    const auto before = save (*processor);

    // A well-formed block of one entry (16 + 80 + 64 bytes), then changed field by field.
    const auto good = makeBlock (0, 4, { { "Malformed", valueWords ({ 1.0f, 1.0f, 1.0f, 1.0f }) } });
    // Works on a copy, so each case differs from the good block only in its own fields. Offset 8
    // holds the parameter count and offset 12 the program count.
    const auto withWord = [&good] (std::size_t offset, std::uint32_t word)
    {
        auto bytes = good;
        putWord (bytes, offset, word);
        return bytes;
    };

    // The counts are picked for their arithmetic. Two entries would end at 16 + 2 * 80 = 176, past
    // the 160 bytes given, though the first still fits. 0x40000000 words take 2^32 bytes, which
    // wrap to 0 in 32 bits and would make the entry look 64 bytes long. 0x7fffffff entries of 80
    // bytes wrap to -80, those of 64 bytes to -64, and with both counts at their largest the
    // product exceeds even 2^64.
    const struct { const char* name; std::vector<std::uint8_t> bytes; int length; bool null = false; } cases[] {
        { "empty", good, 0 },
        { "null data", good, 160, true },
        { "negative length", good, -1 },
        { "header cut short", good, 15 },
        { "entry cut short", good, 95 },
        { "negative parameter count", withWord (8, 0xffffffff), 160 },
        { "negative program count", withWord (12, 0x80000000), 160 },
        { "second entry past the end", withWord (12, 2), 160 },
        { "words beyond 32 bits of length", withWord (8, 0x40000000), 160 },
        { "largest counts", withWord (12, 0x7fffffff), 160 },
        { "largest parameter and program counts", [&] { auto b = withWord (8, 0x7fffffff); putWord (b, 12, 0x7fffffff); return b; }(), 160 },
        { "many programs without parameters", [&] { auto b = withWord (8, 0); putWord (b, 12, 0x7fffffff); return b; }(), 160 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Counted anew for each case, because the restore at the end of the loop sends a chunk of
        // its own.
        const auto chunksBefore = log.linesStartingWith ("setchunk").size();
        const auto programsBefore = log.linesStartingWith ("program").size();

        processor->setStateInformation (c.null ? nullptr : c.bytes.data(), c.length);
        EXPECT_EQ (log.linesStartingWith ("setchunk").size(), chunksBefore) << "no chunk sent";
        EXPECT_EQ (log.linesStartingWith ("program").size(), programsBefore) << "no program selected";

        // Sending the record as it stands shows that the refused block left it alone.
        restore (*processor, makeBlock (0, 4, {}));
        EXPECT_EQ (save (*processor), before);
    }
}

TEST (State, aBlockWithoutItsReservedBytesIsApplied)
{
    const HostedVariant hosted ("default");
    const auto processor = makeProcessor();
    const auto words = valueWords ({ 0.25f, 0.25f, 0.75f, 0.75f });
    const auto block = makeBlock (0, 4, { { "Unreserved", words } });

    // The header and one entry of four parameters make 96 bytes, the least such a block can have;
    // the test above has 95 refused. The reserved bytes are in the vector but left out of the
    // length.
    processor->setStateInformation (block.data(), 16 + 80);
    EXPECT_EQ (SavedBlock (save (*processor)).words[0], words);
}

TEST (State, theHostedEffectsChunkShapesFillTheRecordWithWhatTheyGive)
{
    // The words and the name are expected separately, since the second case yields the
    // instrument's words but no name.
    const struct { const char* variant; std::vector<std::uint32_t> words; std::string name; } cases[] {
        { "nochunk", repeated (4, 0), "" },
        { "chunk2k", repeated (4, half), "" },
        { "longchunk", repeated (4, half), "Program 1" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.variant);
        const HostedVariant hosted (c.variant);
        const auto processor = makeProcessor();

        // The instrument refuses a chunk of another size than its own, so the record keeps
        // these words and this name until the next save replaces all of it.
        restore (*processor, makeBlock (0, 1024, { { "Stale", repeated (1024, valueWord (0.125f)) } }));

        // Neither 0.125 nor "Stale" may appear here. Where the instrument gives nothing for a part
        // of the record, the save leaves zero words or an empty name there, not what the restore
        // had put in.
        const SavedBlock block (save (*processor));
        EXPECT_EQ (block.words[0], c.words);
        EXPECT_EQ (block.names[0], c.name);
    }
}

TEST (State, programOperationsReachTheHostedInstrument)
{
    const HostedVariant hosted ("fourprograms");
    const auto processor = makeProcessor();

    EXPECT_EQ (processor->getNumPrograms(), 4);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    // Programs are counted from 0 but their first names from 1, so program 1 is called "Program
    // 2".
    EXPECT_EQ (processor->getProgramName (1), "Program 2");

    processor->setCurrentProgram (2);
    processor->changeProgramName (2, "Renamed");
    EXPECT_EQ (processor->getCurrentProgram(), 2);
    EXPECT_EQ (processor->getProgramName (2), "Renamed");
    EXPECT_EQ (processor->getProgramName (3), "Program 4");
    // Entry 0 has the name of program 2, not of program 0, because the entries are filled from the
    // current program.
    EXPECT_EQ (SavedBlock (save (*processor)).names[0], "Renamed");
}

TEST (State, withoutHostedPluginTheLastRestoredBlockComesBackUnchanged)
{
    const auto processor = makeProcessor();
    EXPECT_EQ (save (*processor).getSize(), 0u) << "nothing handed, nothing saved";

    // Eleven bytes cannot even hold the 16-byte header, so they come back only if the block is
    // kept without being parsed. The well-formed block after it replaces it and is kept in the
    // same way.
    const std::vector<std::uint8_t> odd { 'n', 'o', 't', ' ', 'a', ' ', 'b', 'l', 'o', 'c', 'k' };
    const auto real = makeBlock (0, 4, { { "Elsewhere", valueWords ({ 0.25f, 0.5f, 0.75f, 1.0f }) } });

    for (const auto* block : { &odd, &real })
    {
        restore (*processor, *block);
        EXPECT_TRUE (sameBytes (save (*processor), *block));
    }

    juce::MemoryBlock destination ("abc", 3);
    processor->getStateInformation (destination);
    EXPECT_EQ (destination.getSize(), 3 + real.size());

    // Restoring nothing counts as a restore: it clears the block kept so far, so the next save is
    // empty again.
    processor->setStateInformation (nullptr, 0);
    EXPECT_EQ (save (*processor).getSize(), 0u);
}

TEST (State, withoutHostedPluginTheProgramsAreOneEmptyOne)
{
    const auto processor = makeProcessor();
    // Both calls have to be accepted without effect: there is no program 3 to select, and program
    // 0 keeps its empty name.
    processor->setCurrentProgram (3);
    processor->changeProgramName (0, "Renamed");

    EXPECT_EQ (processor->getNumPrograms(), 1);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_EQ (processor->getProgramName (0), "");
}

// The two states differ in the name and in all 1024 words, so a save that mixed parts of both
// would equal neither.
TEST (State, overlappingSavesAndRestoresDoNotTearTheRecord)
{
    const HostedVariant hosted ("params1024");
    const auto processor = makeProcessor();

    const auto first = makeBlock (0, 1024, { { "First", repeated (1024, valueWord (0.25f)) } });
    const auto second = makeBlock (0, 1024, { { "Second state", repeated (1024, valueWord (0.75f)) } });
    // Each state is saved once while only this thread runs, which gives the exact bytes allowed
    // later. The order leaves the first state in place, so a save made before the other thread's
    // first restore matches as well.
    restore (*processor, second);
    const auto savedSecond = save (*processor);
    restore (*processor, first);
    const auto savedFirst = save (*processor);

    std::atomic<bool> restoring { true };
    std::thread restorer ([&]
    {
        for (int i = 0; i < 1000; ++i)
        {
            restore (*processor, second);
            restore (*processor, first);
        }

        restoring = false;
    });

    // Saves for as long as the other thread restores.
    int saves = 0, torn = 0;

    // Asking for `saves == 0` ensures at least one save even if the other thread is done before
    // this loop starts. Mismatches are counted instead of ending the loop, so the saves go on
    // until the flag falls and the join is still reached.
    for (; restoring || saves == 0; ++saves)
        if (const auto block = save (*processor); block != savedFirst && block != savedSecond)
            ++torn;

    // The thread refers to locals of this test, so it must end before they do; destroying a
    // std::thread that is still joinable would also terminate the program.
    restorer.join();
    EXPECT_EQ (torn, 0) << "of " << saves << " saves";
}
