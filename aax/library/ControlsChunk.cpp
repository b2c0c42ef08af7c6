/*
 * Turns parameter values into one block of bytes and back, with the same big-endian helpers on
 * both ways so that the bytes don't depend on the machine. Writing takes the identifiers from the
 * manager but each value from the effect, and fills in the count last. Reading checks the block
 * and gathers its values in a local list, then hands them to the effect in a second pass.
 */
#include "ControlsChunk.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace aax_library
{
namespace
{
constexpr uint32_t version = 1;
constexpr size_t headerBytes = 8;
constexpr size_t largestIdentifier = size_t (kAAX_ParameterIdentifierMaxSize - 1);
// One length byte, one identifier byte and eight value bytes: 10.
constexpr size_t smallestEntry = 1 + 1 + sizeof (double);

void appendBigEndian (std::vector<uint8_t>& bytes, uint64_t value, int numBytes)
{
    for (int shift = 8 * (numBytes - 1); shift >= 0; shift -= 8)
        bytes.push_back (uint8_t (value >> shift));
}

uint64_t readBigEndian (const uint8_t* bytes, int numBytes) noexcept
{
    uint64_t value = 0;

    for (int i = 0; i < numBytes; ++i)
        value = (value << 8) | bytes[i];

    return value;
}

bool isMasterBypass (AAX_CParamID identifier) noexcept
{
    return std::strcmp (identifier, cDefaultMasterBypassID) == 0;
}
} // namespace

std::vector<uint8_t> makeControlsChunk (const AAX_IParameterManager& parameters, const AAX_IEffectParameters& effect)
{
    std::vector<uint8_t> bytes;
    appendBigEndian (bytes, version, 4);
    // Holds the count's place, as skipped parameters leave it unknown until the loop ends.
    appendBigEndian (bytes, 0, 4);
    uint32_t count = 0;

    for (int32_t i = 0; i < parameters.NumParameters(); ++i)
    {
        const auto* identifier = parameters.GetParameter (i)->Identifier();
        // Looks at 32 bytes at most, so a result of 32 means too long. The test below checks this
        // first, so strcmp sees only terminated text.
        const auto length = strnlen (identifier, largestIdentifier + 1);
        double value = 0.0;

        if (length == 0 || length > largestIdentifier || isMasterBypass (identifier)
             || effect.GetParameterNormalizedValue (identifier, &value) != AAX_SUCCESS)
            continue;

        uint64_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        bytes.push_back (uint8_t (length));
        bytes.insert (bytes.end(), identifier, identifier + length);
        appendBigEndian (bytes, bits, 8);
        ++count;
    }

    // Overwrites bytes 4 to 7, high byte first: a count of 258 gives 0, 0, 1, 2.
    for (int i = 0; i < 4; ++i)
        bytes[4 + size_t (i)] = uint8_t (count >> (24 - 8 * i));

    return bytes;
}

bool restoreControlsChunk (const uint8_t* bytes, size_t size, const AAX_IParameterManager& parameters,
                           AAX_IEffectParameters& effect)
{
    if (bytes == nullptr || size < headerBytes || readBigEndian (bytes, 4) != version)
        return false;

    const auto count = readBigEndian (bytes + 4, 4);

    // Comes before the reserve, so the count can't ask for more than the bytes could hold: 28
    // bytes allow (28 - 8) / 10 = 2 values.
    if (count > (size - headerBytes) / smallestEntry)
        return false;

    // The whole chunk is read before any value is written, so a refused one changes nothing.
    std::vector<std::pair<std::string, double>> values;
    values.reserve (size_t (count));
    size_t offset = headerBytes;

    for (uint64_t i = 0; i < count; ++i)
    {
        if (size - offset < smallestEntry)
            return false;

        const auto length = size_t (bytes[offset]);

        // A 5-byte identifier needs 14 bytes here. Passing keeps offset at or below size, so the
        // unsigned subtraction can't wrap.
        if (length == 0 || length > largestIdentifier || size - offset < 1 + length + sizeof (double))
            return false;

        const auto* identifier = reinterpret_cast<const char*> (bytes + offset + 1);
        const auto bits = readBigEndian (bytes + offset + 1 + length, 8);
        double value;
        std::memcpy (&value, &bits, sizeof (value));

        // A zero byte inside the identifier would cut it short at c_str() below, and the rest
        // could name another parameter.
        if (! std::isfinite (value) || std::memchr (identifier, 0, length) != nullptr)
            return false;

        values.emplace_back (std::string (identifier, length), value);
        offset += 1 + length + sizeof (double);
    }

    if (offset != size)
        return false;

    for (const auto& [identifier, value] : values)
        if (! isMasterBypass (identifier.c_str()) && parameters.GetParameterByID (identifier.c_str()) != nullptr)
            effect.SetParameterNormalizedValue (identifier.c_str(), value);

    return true;
}
} // namespace aax_library
