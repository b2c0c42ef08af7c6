/*
 * Turns an instance's chunks into the bytes of a state file and back. Writing formats the whole
 * file in memory and then stores it; reading loads the whole file and then parses it, checking
 * sizes against the bytes left before using them. Formatting and parsing touch no files, so they
 * work on any buffer.
 */
#include "StateFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace aaxhost
{

namespace
{
constexpr char magic[8] = { 'A', 'A', 'X', 'S', 'T', 'A', 'T', 'E' };
constexpr uint32_t version = 1;
constexpr size_t headerBytes = sizeof (magic) + 8;
constexpr size_t chunkHeaderBytes = 8;

// Shifts out the highest byte first, so the file is the same whatever the machine's byte order:
// 258 becomes 00 00 01 02.
void appendWord (std::vector<uint8_t>& bytes, uint32_t word)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back (uint8_t (word >> shift));
}

uint32_t wordAt (const uint8_t* bytes) noexcept
{
    // The casts come before the shifts because a byte would otherwise widen to a signed int, and
    // 0x80 shifted by 24 would reach its sign bit. The caller makes sure that four bytes are
    // there.
    return (uint32_t (bytes[0]) << 24) | (uint32_t (bytes[1]) << 16) | (uint32_t (bytes[2]) << 8) | uint32_t (bytes[3]);
}

uint32_t checkedSize (size_t size, const char* what)
{
    if (size > std::numeric_limits<uint32_t>::max())
        throw std::length_error (std::string (what) + " is too large for a state file");

    return uint32_t (size);
}
} // namespace

std::vector<uint8_t> formatStateFile (const StoredState& state)
{
    std::vector<uint8_t> bytes (std::begin (magic), std::end (magic));
    appendWord (bytes, version);
    appendWord (bytes, checkedSize (state.size(), "the number of chunks"));

    for (const auto& chunk : state)
    {
        appendWord (bytes, chunk.id);
        appendWord (bytes, checkedSize (chunk.data.size(), "a chunk"));
        bytes.insert (bytes.end(), chunk.data.begin(), chunk.data.end());
    }

    return bytes;
}

StoredState parseStateFile (const uint8_t* bytes, size_t size)
{
    // The size is tested first, so neither the comparison nor the two header words below read past
    // the end of a short file.
    if (size < headerBytes || std::memcmp (bytes, magic, sizeof (magic)) != 0)
        throw StateFileError ("not a state file");

    if (const auto fileVersion = wordAt (bytes + 8); fileVersion != version)
        throw StateFileError ("state file version " + std::to_string (fileVersion) + ", but this host reads version "
                              + std::to_string (version));

    const auto numChunks = wordAt (bytes + 12);
    auto remaining = size - headerBytes;

    // Every chunk takes at least its own header, so no count beyond that can hold.
    if (numChunks > remaining / chunkHeaderBytes)
        throw StateFileError ("the state file is too short for its count of " + std::to_string (numChunks) + " chunks");

    StoredState state;
    // The check above bounds this allocation by the file's real size: a file of 40 bytes has 24
    // after its header, so a count above 3 never gets here.
    state.reserve (numChunks);
    const auto* next = bytes + headerBytes;

    for (uint32_t i = 0; i < numChunks; ++i)
    {
        // The count check covers headers only, and data uses up room as well. With 20 bytes left
        // for 2 chunks, a first chunk with 8 bytes of data leaves 4, too few for the second
        // header.
        if (remaining < chunkHeaderBytes)
            throw StateFileError ("chunk " + std::to_string (i) + " of the state file is cut short");

        const auto id = wordAt (next);
        const auto chunkSize = wordAt (next + 4);
        next += chunkHeaderBytes;
        remaining -= chunkHeaderBytes;

        // Compared with the bytes left rather than by moving the pointer, which a huge size would
        // carry past the buffer.
        if (chunkSize > remaining)
            throw StateFileError ("chunk " + std::to_string (i) + " of the state file claims " + std::to_string (chunkSize)
                                  + " bytes, but only " + std::to_string (remaining) + " follow");

        state.push_back ({ id, std::vector<uint8_t> (next, next + chunkSize) });
        next += chunkSize;
        remaining -= chunkSize;
    }

    if (remaining != 0)
        throw StateFileError ("the state file does not end after its last chunk (" + std::to_string (remaining)
                              + (remaining == 1 ? " byte" : " bytes") + " more)");

    return state;
}

void writeStateFile (const std::string& path, const StoredState& state)
{
    // Formatted before the file is opened, so a state too large for the format throws while an
    // existing file is still untouched.
    const auto bytes = formatStateFile (state);
    std::ofstream out (path, std::ios::binary | std::ios::trunc);
    out.write (reinterpret_cast<const char*> (bytes.data()), std::streamsize (bytes.size()));
    // Closing flushes what is still buffered, so the test below also catches a failure in that
    // last write.
    out.close();

    if (! out)
        throw std::runtime_error ("cannot write state file " + path);
}

StoredState readStateFile (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);

    if (! in.is_open())
        throw StateFileError ("cannot read state file " + path);

    const std::vector<uint8_t> bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());

    if (in.bad())
        throw StateFileError ("cannot read state file " + path);

    // The parser knows no path, so its message is thrown again with the path in front.
    try
    {
        return parseStateFile (bytes.data(), bytes.size());
    }
    catch (const StateFileError& error)
    {
        throw StateFileError (path + ": " + error.what());
    }
}

} // namespace aaxhost
