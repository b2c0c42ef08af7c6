// The instance's chunks: the library's controls chunk 'elck' at index 0, then the processor's own
// state block under the chunk id 'qCCq'.
#include "JuceAAX_Processor.h"

#include <ControlsChunk.h>

#include <cstring>
#include <limits>

namespace AAXClasses
{
namespace
{
constexpr AAX_CTypeID juceChunkType = AAX_FourCC ('q', 'C', 'C', 'q');

// The library offers one chunk of its own, its controls chunk, before the processor's.
constexpr int32_t numLibraryChunks = 1;

/** Copies `size` bytes of `data` into `chunk` when it has the room. */
AAX_Result copyInto (AAX_SPlugInChunk& chunk, AAX_CTypeID chunkID, const void* data, size_t size)
{
    if (size > chunk.fSize || (size > 0 && chunk.fData == nullptr))
        return AAX_ERROR_INVALID_ARGUMENT;

    chunk.fChunkID = chunkID;
    chunk.fSize = (uint32_t) size;

    if (size > 0)
        std::memcpy (chunk.fData, data, size);

    return AAX_SUCCESS;
}

bool holds (const AAX_SPlugInChunk& chunk, const void* data, size_t size)
{
    return size == chunk.fSize && (size == 0 || (chunk.fData != nullptr && std::memcmp (chunk.fData, data, size) == 0));
}
} // namespace

AAX_Result JuceAAX_Processor::GetNumberOfChunks (int32_t* numChunks) const
{
    if (numChunks == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *numChunks = numLibraryChunks + 1;
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::GetChunkIDFromIndex (int32_t index, AAX_CTypeID* chunkID) const
{
    if (chunkID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    if (index == numLibraryChunks)
        *chunkID = juceChunkType;
    else if (index == 0)
        *chunkID = aax_library::kControlsChunkID;
    else
        return AAX_ERROR_INVALID_ARGUMENT;

    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::GetChunkSize (AAX_CTypeID chunkID, uint32_t* size)
{
    if (size == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    if (chunkID == aax_library::kControlsChunkID)
    {
        *size = (uint32_t) aax_library::makeControlsChunk (parameterManager, *this).size();
        return AAX_SUCCESS;
    }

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

    if (chunkID == aax_library::kControlsChunkID)
    {
        const auto controls = aax_library::makeControlsChunk (parameterManager, *this);
        return copyInto (*chunk, chunkID, controls.data(), controls.size());
    }

    if (chunkID != juceChunkType)
        return AAX_ERROR_INVALID_ARGUMENT;

    auto& block = perThreadChunk.get();

    if (! block.isValid)
        return AAX_ERROR_CHUNK_NOT_SIZED;

    const auto result = copyInto (*chunk, chunkID, block.data.getData(), block.data.getSize());

    if (result == AAX_SUCCESS)
        block.isValid = false;

    return result;
}

AAX_Result JuceAAX_Processor::SetChunk (AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk)
{
    if (chunk == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    if (chunkID == aax_library::kControlsChunkID)
    {
        const auto restored = aax_library::restoreControlsChunk (static_cast<const uint8_t*> (chunk->fData), chunk->fSize,
                                                                 parameterManager, *this);
        return restored ? AAX_SUCCESS : AAX_ERROR_INVALID_ARGUMENT;
    }

    if (chunkID != juceChunkType)
        return AAX_ERROR_INVALID_ARGUMENT;

    // The processor takes the length as an int: a longer chunk is none it could have made.
    if (chunk->fSize > (uint32_t) std::numeric_limits<int>::max())
        return AAX_ERROR_INVALID_ARGUMENT;

    getPluginInstance().setStateInformation (chunk->fData, (int) chunk->fSize);

    // The host's values follow what the processor holds now, every parameter's but the bypass's.
    // Only the host's side is set: a write back through the identifier's hash could reach
    // another parameter of the same hash and give it this one's value.
    for (int i = 0; i < juceParameters.getNumParameters(); ++i)
    {
        auto* parameter = juceParameters.getParamForIndex (i);
        const auto identifier = juce::LegacyAudioParameter::getParamID (parameter, false);

        if (parameter != &masterBypass)
            if (auto* registered = parameterManager.GetParameterByID (identifier.toRawUTF8()))
                registered->SetNormalizedValue ((double) parameter->getValue());
    }

    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::CompareActiveChunk (const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual)
{
    if (chunk == nullptr || isEqual == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    if (chunk->fChunkID == aax_library::kControlsChunkID)
    {
        const auto controls = aax_library::makeControlsChunk (parameterManager, *this);
        *isEqual = holds (*chunk, controls.data(), controls.size());
        return AAX_SUCCESS;
    }

    if (chunk->fChunkID != juceChunkType)
        return AAX_ERROR_INVALID_ARGUMENT;

    juce::MemoryBlock present;
    getPluginInstance().getStateInformation (present);
    *isEqual = holds (*chunk, present.getData(), present.getSize());
    return AAX_SUCCESS;
}
} // namespace AAXClasses
