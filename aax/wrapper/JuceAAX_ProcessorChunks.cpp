// The instance's chunks: the processor's own state block under the chunk id 'qCCq'.
#include "JuceAAX_Processor.h"

#include <cstring>
#include <limits>

namespace AAXClasses
{
namespace
{
constexpr AAX_CTypeID juceChunkType = AAX_FourCC ('q', 'C', 'C', 'q');
} // namespace

AAX_Result JuceAAX_Processor::GetNumberOfChunks (int32_t* numChunks) const
{
    if (numChunks == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *numChunks = 1;
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::GetChunkIDFromIndex (int32_t index, AAX_CTypeID* chunkID) const
{
    if (chunkID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    if (index != 0)
        return AAX_ERROR_INVALID_ARGUMENT;

    *chunkID = juceChunkType;
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::GetChunkSize (AAX_CTypeID chunkID, uint32_t* size)
{
    if (size == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    if (chunkID != juceChunkType)
        return AAX_ERROR_INVALID_ARGUMENT;

    auto& block = perThreadChunk.get();
    block.data.reset();
    getPluginInstance().getStateInformation (block.data);
    block.isValid = true;

    *size = (uint32_t) block.data.getSize();
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::GetChunk (AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk)
{
    if (chunk == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    if (chunkID != juceChunkType)
        return AAX_ERROR_INVALID_ARGUMENT;

    auto& block = perThreadChunk.get();

    if (! block.isValid)
        return AAX_ERROR_CHUNK_NOT_SIZED;

    const auto size = block.data.getSize();

    if (size > chunk->fSize || (size > 0 && chunk->fData == nullptr))
        return AAX_ERROR_INVALID_ARGUMENT;

    chunk->fChunkID = chunkID;
    chunk->fSize = (uint32_t) size;

    if (size > 0)
        std::memcpy (chunk->fData, block.data.getData(), size);

    block.isValid = false;
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::SetChunk (AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk)
{
    if (chunk == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    if (chunkID != juceChunkType)
        return AAX_ERROR_INVALID_ARGUMENT;

    // The processor takes the length as an int: a longer chunk is none it could have made.
    if (chunk->fSize > (uint32_t) std::numeric_limits<int>::max())
        return AAX_ERROR_INVALID_ARGUMENT;

    getPluginInstance().setStateInformation (chunk->fData, (int) chunk->fSize);
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::CompareActiveChunk (const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual)
{
    if (chunk == nullptr || isEqual == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    if (chunk->fChunkID != juceChunkType)
        return AAX_ERROR_INVALID_ARGUMENT;

    juce::MemoryBlock present;
    getPluginInstance().getStateInformation (present);

    const auto size = present.getSize();
    *isEqual = size == chunk->fSize && (size == 0 || (chunk->fData != nullptr && std::memcmp (present.getData(), chunk->fData, size) == 0));
    return AAX_SUCCESS;
}
} // namespace AAXClasses
