/*
 * Copies an instance's chunks into a StoredState and feeds such a state back. Taking asks for the
 * id, the size and the data of one chunk after another; any error result becomes an exception, so
 * a partial state is never returned.
 */
#include "InstanceState.h"

#include "Labels.h"

namespace aaxhost
{

namespace
{
void check (AAX_Result result, const std::string& what)
{
    if (result != AAX_SUCCESS)
        throw std::runtime_error (what + " failed with result " + resultText (result));
}
} // namespace

StoredState takeInstanceState (AAX_IEffectParameters& instance)
{
    int32_t numChunks = 0;
    check (instance.GetNumberOfChunks (&numChunks), "GetNumberOfChunks");

    StoredState state;

    for (int32_t index = 0; index < numChunks; ++index)
    {
        StoredChunk stored;
        check (instance.GetChunkIDFromIndex (index, &stored.id), "GetChunkIDFromIndex for chunk " + std::to_string (index));

        uint32_t size = 0;
        check (instance.GetChunkSize (stored.id, &size), "GetChunkSize for chunk " + chunkIdText (stored.id));
        // `GetChunk` writes into this buffer, so it must have its full size before `data()` is
        // taken.
        stored.data.resize (size);

        AAX_SPlugInChunk chunk;
        chunk.fSize = size;
        chunk.fData = stored.data.data();
        check (instance.GetChunk (stored.id, &chunk), "GetChunk for chunk " + chunkIdText (stored.id));

        if (chunk.fChunkID != stored.id || chunk.fSize > size)
            throw std::runtime_error ("GetChunk for chunk " + chunkIdText (stored.id) + " answered another chunk");

        // The instance may answer less than it announced: with 100 bytes announced and 60
        // answered, 60 are kept.
        stored.data.resize (chunk.fSize);
        state.push_back (std::move (stored));
    }

    return state;
}

void restoreInstanceState (AAX_IEffectParameters& instance, const StoredState& state)
{
    for (const auto& stored : state)
    {
        AAX_SPlugInChunk chunk;
        chunk.fChunkID = stored.id;
        chunk.fSize = uint32_t (stored.data.size());
        // The cast is needed because the chunk holds a mutable pointer; the bytes still belong to
        // `state`.
        chunk.fData = const_cast<uint8_t*> (stored.data.data());
        check (instance.SetChunk (stored.id, &chunk), "SetChunk for chunk " + chunkIdText (stored.id));
    }
}

} // namespace aaxhost
