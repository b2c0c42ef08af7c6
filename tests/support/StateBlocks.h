// State blocks for the processor's restore, written byte by byte, and readers for the blocks it
// saves: a 16-byte header (tag, current program, parameter count N, program count P, each
// big-endian), P entries of a 64-byte name and N big-endian words, then 64 reserved bytes.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace quorvel_test
{
struct BlockEntry
{
    std::string name;                 ///< up to 64 bytes; a 64-byte name has no NUL
    std::vector<std::uint32_t> words; ///< N words, missing ones are zero
};

inline void putWord (std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        bytes.at (offset + (std::size_t) i) = std::uint8_t (word >> (24 - 8 * i));
}

inline std::uint32_t wordAt (const juce::MemoryBlock& block, std::size_t offset)
{
    return juce::ByteOrder::bigEndianInt (static_cast<const char*> (block.getData()) + offset);
}

/** A block with the header's fields as given and one entry per element of `entries` (P may
    claim another count), followed by the reserved bytes. */
inline std::vector<std::uint8_t> makeBlock (std::int32_t currentProgram, std::int32_t numParameters,
                                            const std::vector<BlockEntry>& entries,
                                            std::int32_t numPrograms, const char* tag = "qmkz")
{
    const auto entryBytes = 64 + 4 * (std::size_t) numParameters;
    std::vector<std::uint8_t> bytes (16 + entries.size() * entryBytes + 64);
    std::memcpy (bytes.data(), tag, 4);
    putWord (bytes, 4, (std::uint32_t) currentProgram);
    putWord (bytes, 8, (std::uint32_t) numParameters);
    putWord (bytes, 12, (std::uint32_t) numPrograms);

    for (std::size_t e = 0; e < entries.size(); ++e)
    {
        const auto offset = 16 + e * entryBytes;
        std::memcpy (bytes.data() + offset, entries[e].name.data(), std::min<std::size_t> (64, entries[e].name.size()));

        for (std::size_t w = 0; w < entries[e].words.size() && w < (std::size_t) numParameters; ++w)
            putWord (bytes, offset + 64 + 4 * w, entries[e].words[w]);
    }

    return bytes;
}

inline std::vector<std::uint8_t> makeBlock (std::int32_t currentProgram, std::int32_t numParameters,
                                            const std::vector<BlockEntry>& entries)
{
    return makeBlock (currentProgram, numParameters, entries, (std::int32_t) entries.size());
}

/** The instrument keeps a parameter's value as the bits of its float. */
inline std::uint32_t valueWord (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

inline std::vector<std::uint32_t> valueWords (std::initializer_list<float> values)
{
    std::vector<std::uint32_t> words;

    for (const auto value : values)
        words.push_back (valueWord (value));

    return words;
}

inline bool sameBytes (const juce::MemoryBlock& block, const std::vector<std::uint8_t>& bytes)
{
    return block.getSize() == bytes.size() && std::memcmp (block.getData(), bytes.data(), bytes.size()) == 0;
}

inline void restore (juce::AudioProcessor& processor, const std::vector<std::uint8_t>& block)
{
    processor.setStateInformation (block.data(), (int) block.size());
}

inline juce::MemoryBlock save (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

/** What a saved block says: its header, entry 0's name and words, and the words of its other
    entries when they differ from entry 0's. */
struct SavedBlock
{
    explicit SavedBlock (const juce::MemoryBlock& block)
        : tag (static_cast<const char*> (block.getData()), 4),
          currentProgram ((std::int32_t) wordAt (block, 4)),
          numParameters ((std::int32_t) wordAt (block, 8)),
          numPrograms ((std::int32_t) wordAt (block, 12))
    {
        const auto entryBytes = 64 + 4 * (std::size_t) numParameters;

        for (std::int32_t e = 0; e < numPrograms; ++e)
        {
            const auto offset = 16 + (std::size_t) e * entryBytes;
            const auto* name = static_cast<const char*> (block.getData()) + offset;
            names.emplace_back (name, strnlen (name, 64));

            std::vector<std::uint32_t> entryWords;

            for (std::int32_t w = 0; w < numParameters; ++w)
                entryWords.push_back (wordAt (block, offset + 64 + 4 * (std::size_t) w));

            words.push_back (std::move (entryWords));
        }
    }

    std::string tag;
    std::int32_t currentProgram, numParameters, numPrograms;
    std::vector<std::string> names;
    std::vector<std::vector<std::uint32_t>> words;
};
} // namespace quorvel_test
