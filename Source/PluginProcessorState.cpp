// The processor's stored state and its program operations.
//
// The state block carries the hosted plug-in's bank chunk (the hosted state record) with its
// current program and its counts. Its integers are 32-bit big-endian:
//
//   offset 0     the tag, the four bytes "qmkz"
//          4     the hosted plug-in's current program
//          8     N, the hosted instance's parameter count
//          12    P, the hosted instance's program count
//          16    P entries of 64 + 4N bytes: the record's program name, NUL-padded to 64 bytes,
//                then words 0 to N - 1 of the record, each taken as an unsigned number
//          then  64 reserved zero bytes, ignored on reading
//
// A restored block comes from the host's project and is read as untrusted input: nothing is
// applied unless its header and all P entries lie within the length the host gave.
#include "PluginProcessor.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <cstring>
#include <limits>
#include <new>

namespace
{
constexpr size_t headerBytes = 16;
constexpr size_t programNameBytes = 64;
constexpr size_t reservedBytes = 64;
constexpr char stateTag[4] = { 'q', 'm', 'k', 'z' };

void writeBigEndian (juce::uint8* destination, juce::uint32 value) noexcept
{
    const auto bigEndian = juce::ByteOrder::swapIfLittleEndian (value);
    std::memcpy (destination, &bigEndian, sizeof (bigEndian));
}

juce::int32 readBigEndian (const juce::uint8* source) noexcept
{
    return (juce::int32) juce::ByteOrder::bigEndianInt (source);
}

size_t entryBytes (int numParameters) noexcept
{
    return programNameBytes + 4 * (size_t) numParameters;
}

/** The length of a block with `numParameters` words in each of `numPrograms` entries. A block
    longer than a host can ever hand back cannot be made, like one that memory cannot hold. */
size_t stateBlockBytes (int numParameters, int numPrograms)
{
    constexpr auto largest = (size_t) std::numeric_limits<int>::max();
    const auto perEntry = entryBytes (numParameters);

    if (numPrograms > 0 && perEntry > (largest - headerBytes - reservedBytes) / (size_t) numPrograms)
        throw std::bad_alloc();

    return headerBytes + (size_t) numPrograms * perEntry + reservedBytes;
}
} // namespace

//==============================================================================
int KestromAudioProcessor::getNumPrograms()
{
    return hostedPlugin != nullptr ? hostedPlugin->getNumPrograms() : 1;
}

int KestromAudioProcessor::getCurrentProgram()
{
    return hostedPlugin != nullptr ? hostedPlugin->getCurrentProgram() : 0;
}

void KestromAudioProcessor::setCurrentProgram (int index)
{
    if (hostedPlugin != nullptr)
        hostedPlugin->setCurrentProgram (index);
}

const juce::String KestromAudioProcessor::getProgramName (int index)
{
    // The hosted instance's own name for the program of that index.
    return hostedPlugin != nullptr ? hostedPlugin->getProgramName (index) : juce::String();
}

void KestromAudioProcessor::changeProgramName (int index, const juce::String& newName)
{
    if (hostedPlugin != nullptr)
        hostedPlugin->changeProgramName (index, newName);
}

//==============================================================================
void KestromAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock lock (stateLock);

    if (hostedPlugin == nullptr)
    {
        destData.append (keptStateBlock.getData(), keptStateBlock.getSize());
        return;
    }

    const auto currentProgram = hostedPlugin->getCurrentProgram();
    const auto numHostedParameters = hostedPlugin->getParameters().size();
    const auto numPrograms = hostedPlugin->getNumPrograms();

    juce::MemoryBlock block (stateBlockBytes (numHostedParameters, numPrograms), true);
    auto* bytes = static_cast<juce::uint8*> (block.getData());

    std::memcpy (bytes, stateTag, sizeof (stateTag));
    writeBigEndian (bytes + 4, (juce::uint32) currentProgram);
    writeBigEndian (bytes + 8, (juce::uint32) numHostedParameters);
    writeBigEndian (bytes + 12, (juce::uint32) numPrograms);

    readHostedStateRecord();

    // The processor holds one record, so every entry is written from it. The record has 1024
    // words; the words of parameters beyond them are written as zero.
    const auto nameLength = strnlen (chunkBuffer.programName, sizeof (chunkBuffer.programName));
    const auto numRecordWords = (int) std::size (chunkBuffer.words);

    for (int program = 0; program < numPrograms; ++program)
    {
        auto* entry = bytes + headerBytes + (size_t) program * entryBytes (numHostedParameters);
        std::memcpy (entry, chunkBuffer.programName, nameLength);

        auto* words = entry + programNameBytes;

        for (int i = 0; i < juce::jmin (numHostedParameters, numRecordWords); ++i)
            writeBigEndian (words + 4 * (size_t) i, chunkBuffer.words[i]);
    }

    destData.append (block.getData(), block.getSize());
}

void KestromAudioProcessor::readHostedStateRecord()
{
    void* chunk = nullptr;
    const auto length = vstEffect->dispatcher (vstEffect, effGetChunk, 0, 0, &chunk, 0.0f);

    // Only what the effect gave is copied; whatever it gave less than a whole record is zero.
    auto* record = reinterpret_cast<char*> (&chunkBuffer);
    const auto copied = chunk != nullptr && length > 0 ? juce::jmin (sizeof (chunkBuffer), (size_t) length) : 0;

    if (copied > 0)
        std::memcpy (record, chunk, copied);

    std::memset (record + copied, 0, sizeof (chunkBuffer) - copied);
}

void KestromAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const juce::ScopedLock lock (stateLock);
    const auto size = data != nullptr && sizeInBytes > 0 ? (size_t) sizeInBytes : 0;

    if (hostedPlugin == nullptr)
    {
        keptStateBlock.replaceAll (data, size);
        return;
    }

    // The first block handed over in Pro Tools only ends the waiting, whatever it holds.
    if (awaitingFirstState.exchange (false))
        return;

    applyStateBlock (static_cast<const juce::uint8*> (data), size);
}

void KestromAudioProcessor::applyStateBlock (const juce::uint8* block, size_t size)
{
    if (size < headerBytes)
        return;

    const auto currentProgram = readBigEndian (block + 4);
    const auto numBlockParameters = readBigEndian (block + 8);
    const auto numPrograms = readBigEndian (block + 12);

    // Every entry must lie within the block; the reserved bytes behind them need not.
    if (numBlockParameters < 0 || numPrograms < 0
         || (size_t) numPrograms > (size - headerBytes) / entryBytes (numBlockParameters))
        return;

    // The one record comes from entry 0; further entries are read past, not applied.
    if (numPrograms > 0)
    {
        const auto* entry = block + headerBytes;
        auto* name = chunkBuffer.programName;
        const auto nameLength = strnlen (reinterpret_cast<const char*> (entry), sizeof (chunkBuffer.programName) - 1);
        std::memcpy (name, entry, nameLength);
        name[nameLength] = 0;
        name[sizeof (chunkBuffer.programName) - 1] = 0;

        const auto* words = entry + programNameBytes;

        for (int i = 0; i < juce::jmin (numBlockParameters, (int) std::size (chunkBuffer.words)); ++i)
            chunkBuffer.words[i] = (juce::uint32) readBigEndian (words + 4 * (size_t) i);
    }

    vstEffect->dispatcher (vstEffect, effSetChunk, 0, (VstIntPtr) sizeof (chunkBuffer), &chunkBuffer, 0.0f);
    hostedPlugin->setCurrentProgram (currentProgram);
}
