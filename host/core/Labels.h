// Readable names and number formats for the values a plug-in's description holds.
#pragma once

#include <AAX_Registration.h>

#include <string>

namespace aaxhost
{

/** How a property's value reads: a four-character code, a stem format or a plain number. */
enum class PropertyValueKind { FourCharCode, StemFormat, Number };

/** "manufacturer code" for property 11 and so on; empty for a property the host does not know. */
std::string propertyName (AAX_EProperty id);
PropertyValueKind propertyValueKind (AAX_EProperty id) noexcept;

/** "audio in", "data-in port", "MIDI node", ... */
std::string fieldKindName (AAX_SFieldRecord::Kind kind);

/** "effect parameters" (0), "view" (1); empty for another id. */
std::string procKindName (AAX_CProcPtrID id);

/** "local input", "local output"; empty for another type. */
std::string midiNodeTypeName (int32_t type);

/** "unbuffered", "buffered"; empty for another type. */
std::string dataInPortTypeName (int32_t type);

/** The result code with its name when it has one, such as "-20027 (AAX_ERROR_UNKNOWN_EXCEPTION)". */
std::string resultText (AAX_Result result);

/** Lower-case hexadecimal with a 0x prefix and no padding, such as "0x10002". */
std::string hex (uint32_t value);

/** The four characters of a code, most significant first, or empty when one is not printable. */
std::string fourCharCode (uint32_t code);

/** A chunk id as its four characters in quotes, such as "'qCCq'", or in hexadecimal when one
    is not printable. */
std::string chunkIdText (uint32_t id);

/** A packed version 0xMMMMmmpp as "M.m.p": 0x10002 reads "1.0.2". */
std::string dottedVersion (uint32_t version);

} // namespace aaxhost
