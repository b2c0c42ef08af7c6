// Chunks: the blocks of bytes in which a plug-in instance hands its state to the host, which
// keeps them in its project and hands them back to restore the instance.
//
// An instance offers a fixed list of chunks, each named by a four-character id
// (`AAX_IEffectParameters::GetNumberOfChunks` and the functions after it). Chunk data is opaque
// to the host.
#pragma once

#include "AAX.h"

/** One chunk as host and instance pass it to each other. The bytes at `fData` always belong to
    the host; the instance neither keeps the pointer nor frees it. */
struct AAX_SPlugInChunk
{
    AAX_CTypeID fChunkID = 0;
    /** `GetChunk`: on entry the room at `fData` in bytes, on return the chunk's size.
        `SetChunk`: the size of the chunk at `fData`. */
    uint32_t fSize = 0;
    /** `GetChunk` writes the chunk here; `SetChunk` only reads it. */
    void* fData = nullptr;
};

/** What `GetChunk` answers on a thread that did not ask the chunk's size first. */
inline constexpr AAX_Result AAX_ERROR_CHUNK_NOT_SIZED = 20700;
