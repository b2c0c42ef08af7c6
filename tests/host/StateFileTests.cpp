// The host's state file: what it writes reads back, and damaged files are refused with a reason.
#include <StateFile.h>

#include <gtest/gtest.h>

namespace
{
// Formatted, these take 41 bytes: a header of 16, then chunk 0 at offset 16 and chunk 1 at 27,
// each with 8 bytes of id and size before its data. The offsets and cuts in the tests below depend
// on these sizes.
const aaxhost::StoredState twoChunks {
    { AAX_FourCC ('e', 'l', 'c', 'k'), { 1, 2, 3 } },
    { AAX_FourCC ('q', 'C', 'C', 'q'), { 'q', 'm', 'k', 'z', 0, 0 } },
};

// Returns the reason for a refusal as text. "accepted" contains none of the expected reasons, so a
// damaged file that parses fails its case; an exception of another type escapes and fails the
// test.
std::string refusal (const std::vector<uint8_t>& bytes)
{
    try
    {
        aaxhost::parseStateFile (bytes.data(), bytes.size());
    }
    catch (const aaxhost::StateFileError& error)
    {
        return error.what();
    }

    return "accepted";
}
} // namespace

TEST (StateFile, whatIsWrittenReadsBack)
{
    // Besides the ordinary state, one without chunks and one whose chunk has no data.
    for (const auto& state : { twoChunks, aaxhost::StoredState {}, aaxhost::StoredState { { 0x01020304, {} } } })
    {
        const auto bytes = aaxhost::formatStateFile (state);
        EXPECT_EQ (aaxhost::parseStateFile (bytes.data(), bytes.size()), state);
    }

    // The magic, version 1, two chunks; then each chunk's id, size and bytes.
    const std::vector<uint8_t> expected {
        'A', 'A', 'X', 'S', 'T', 'A', 'T', 'E',  0, 0, 0, 1,  0, 0, 0, 2,
        'e', 'l', 'c', 'k',  0, 0, 0, 3,  1, 2, 3,
        'q', 'C', 'C', 'q',  0, 0, 0, 6,  'q', 'm', 'k', 'z', 0, 0,
    };
    // Reading back what was written would also succeed if both sides changed together; the literal
    // bytes pin the format. Chunk 1 follows the three bytes of chunk 0 directly, without padding.
    EXPECT_EQ (aaxhost::formatStateFile (twoChunks), expected);
}

TEST (StateFile, damagedFilesAreRefusedWithTheirFault)
{
    const auto good = aaxhost::formatStateFile (twoChunks);
    const auto changed = [&good] (size_t offset, std::vector<uint8_t> bytes)
    {
        auto file = good;
        // Overwrites in place, so the file keeps its length and `offset` plus the new bytes must
        // lie within it.
        std::copy (bytes.begin(), bytes.end(), file.begin() + (std::ptrdiff_t) offset);
        return file;
    };
    const auto cut = [&good] (size_t length) { return std::vector<uint8_t> (good.begin(), good.begin() + (std::ptrdiff_t) length); };
    auto extended = good;
    extended.push_back (0);

    // Offset 8 holds the version, 12 the chunk count and 20 the size of chunk 0. Taking 9 bytes
    // off the end leaves 32, which is 5 of the 8 header bytes of chunk 1; taking off 1 leaves 5 of
    // its 6 data bytes.
    const struct { const char* name; std::vector<uint8_t> bytes; const char* reason; } cases[] {
        { "empty", {}, "not a state file" },
        { "header cut short", cut (12), "not a state file" },
        { "another magic", changed (0, { 'R', 'I', 'F', 'F' }), "not a state file" },
        { "another version", changed (8, { 0, 0, 0, 2 }), "state file version 2, but this host reads version 1" },
        { "more chunks than room", changed (12, { 0xff, 0xff, 0xff, 0xff }), "too short for its count of 4294967295 chunks" },
        { "chunk count one too many", changed (12, { 0, 0, 0, 3 }), "chunk 2 of the state file is cut short" },
        { "chunk header cut short", cut (good.size() - 9), "chunk 1 of the state file is cut short" },
        { "chunk data cut short", cut (good.size() - 1), "chunk 1 of the state file claims 6 bytes, but only 5 follow" },
        { "chunk size beyond the file", changed (20, { 0xff, 0xff, 0xff, 0xf0 }), "chunk 0 of the state file claims 4294967280 bytes" },
        { "bytes after the last chunk", extended, "does not end after its last chunk (1 byte more)" },
    };

    for (const auto& c : cases)
        EXPECT_NE (refusal (c.bytes).find (c.reason), std::string::npos) << c.name << ": " << refusal (c.bytes);
}

TEST (StateFile, readingNamesTheFile)
{
    try
    {
        aaxhost::readStateFile ("no such state file");
        // Reached when nothing was thrown. Without it the test would pass for a reader that
        // returned an empty state.
        FAIL() << "read a missing file";
    }
    catch (const aaxhost::StateFileError& error)
    {
        EXPECT_EQ (std::string (error.what()), "cannot read state file no such state file");
    }
}
