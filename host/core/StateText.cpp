/*
 * Writes a stored state as text, one line for each chunk in stored order. The chunk with the state
 * block's id is also decoded: its header first, then its programs, once the counts are known to
 * fit the bytes. Long lists are cut, with a note of how many entries were left out.
 */
#include "StateText.h"

#include "Labels.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace aaxhost
{

namespace
{
constexpr AAX_CTypeID stateBlockID = AAX_FourCC ('q', 'C', 'C', 'q');
constexpr size_t stateHeaderBytes = 16;
constexpr size_t programNameBytes = 64;
constexpr int32_t programsShown = 16;
constexpr int32_t wordsShown = 8;

uint32_t wordAt (const uint8_t* bytes) noexcept
{
    return (uint32_t (bytes[0]) << 24) | (uint32_t (bytes[1]) << 16) | (uint32_t (bytes[2]) << 8) | uint32_t (bytes[3]);
}

/** `length` bytes as quoted text, bytes outside printable ASCII as \xNN. */
std::string quoted (const uint8_t* bytes, size_t length)
{
    std::string text = "\"";

    for (size_t i = 0; i < length; ++i)
    {
        const auto c = bytes[i];

        // Quotes and backslashes are escaped as well, so the closing quote and the escapes cannot
        // be mistaken for text. A line feed comes out as \x0a and cannot break the line.
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\')
        {
            text += char (c);
        }
        else
        {
            char escaped[8];
            std::snprintf (escaped, sizeof (escaped), "\\x%02x", c);
            text += escaped;
        }
    }

    return text + "\"";
}

std::string counted (int64_t count, const char* one, const char* many)
{
    return std::to_string (count) + " " + (count == 1 ? one : many);
}

void describeStateBlock (std::ostream& out, const std::vector<uint8_t>& block)
{
    if (block.size() < stateHeaderBytes)
    {
        // Tells a chunk without data from one cut off inside its header; neither has header words
        // to read.
        out << "    " << (block.empty() ? "empty" : "shorter than its 16-byte header") << "\n";
        return;
    }

    const auto* bytes = block.data();
    // The words are read as signed, so 0xffffffff shows as -1.
    const auto currentProgram = int32_t (wordAt (bytes + 4));
    const auto numParameters = int32_t (wordAt (bytes + 8));
    const auto numPrograms = int32_t (wordAt (bytes + 12));

    out << "    tag " << quoted (bytes, 4) << ", current program " << currentProgram << ", "
        << counted (numParameters, "parameter", "parameters") << ", " << counted (numPrograms, "program", "programs") << "\n";

    // Tested after the header is printed, so the odd values can be seen, and before the casts to
    // size_t, which would turn -1 into a huge count.
    if (numParameters < 0 || numPrograms < 0)
    {
        out << "    negative counts: no programs to show\n";
        return;
    }

    // At least 64 even without parameters, so the division below never divides by 0. Three
    // parameters make 64 + 12 = 76 bytes.
    const auto entryBytes = programNameBytes + 4 * size_t (numParameters);

    // Dividing avoids a product that could overflow. A block of 168 bytes has 152 after its
    // header, room for 2 entries of 76. Bytes left over after the programs are accepted.
    if (size_t (numPrograms) > (block.size() - stateHeaderBytes) / entryBytes)
    {
        out << "    its programs do not fit in its " << block.size() << " bytes\n";
        return;
    }

    for (int32_t program = 0; program < std::min (numPrograms, programsShown); ++program)
    {
        const auto* entry = bytes + stateHeaderBytes + size_t (program) * entryBytes;
        // A name that fills all 64 bytes has no closing zero; the search then ends at the field's
        // end and the length is 64.
        const auto nameLength = size_t (std::find (entry, entry + programNameBytes, 0) - entry);
        out << "    program " << program << " " << quoted (entry, nameLength) << ":";

        for (int32_t word = 0; word < std::min (numParameters, wordsShown); ++word)
            out << " " << hex (wordAt (entry + programNameBytes + 4 * size_t (word)));

        if (numParameters > wordsShown)
            out << " ... " << (numParameters - wordsShown) << " more";

        out << "\n";
    }

    // Twenty programs show the first 16 and then "4 more programs".
    if (numPrograms > programsShown)
        out << "    ... " << counted (numPrograms - programsShown, "more program", "more programs") << "\n";
}
} // namespace

std::string describeState (const StoredState& state)
{
    std::ostringstream out;

    for (size_t index = 0; index < state.size(); ++index)
    {
        const auto& chunk = state[index];
        out << "chunk " << index << ": " << chunkIdText (chunk.id) << ", "
            << counted (int64_t (chunk.data.size()), "byte", "bytes") << "\n";

        if (chunk.id == stateBlockID)
            describeStateBlock (out, chunk.data);
    }

    return out.str();
}

} // namespace aaxhost
