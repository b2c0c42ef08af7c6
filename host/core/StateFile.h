// The host's state file: every chunk of one plug-in instance, as `state save` and
// `render --save-state` write it and `render --load-state` and `state show` read it.
//
// Layout, integers 32-bit big-endian:
//   offset 0   the magic, the eight bytes "AAXSTATE"
//          8   the version, 1
//          12  the number of chunks
//          16  the chunks, one after another, each: its id (four characters, the first
//              first), the size of its data in bytes, then the data
// The file ends with the last chunk's data.
#pragma once

#include <AAX.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace aaxhost
{

struct StoredChunk
{
    AAX_CTypeID id = 0;
    std::vector<uint8_t> data;

    bool operator== (const StoredChunk& other) const { return id == other.id && data == other.data; }
};

/** An instance's chunks, in the order the instance lists them. */
using StoredState = std::vector<StoredChunk>;

/** Bytes that are no state file this host can read; the message says what is wrong. */
struct StateFileError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

/** The file's bytes for `state`. Throws std::length_error when a chunk or the count does not
    fit the format's 32-bit sizes. */
std::vector<uint8_t> formatStateFile (const StoredState& state);

/** The chunks of the state file `bytes`. Throws StateFileError unless the bytes are one whole
    state file of version 1, every size within them. */
StoredState parseStateFile (const uint8_t* bytes, size_t size);

/** Writes `state` to `path`, replacing any file there. Throws std::runtime_error when it cannot. */
void writeStateFile (const std::string& path, const StoredState& state);

/** Reads the state file at `path`. Throws StateFileError, naming the path, when it cannot be
    read or is no state file. */
StoredState readStateFile (const std::string& path);

} // namespace aaxhost
