/*
 * Turns the numbers of a description into words and fixed number formats for the text and JSON
 * output and for error messages. The name functions answer an empty string for a value they do not
 * know, and callers test for that to leave the name out or fall back to a number. `propertyName`
 * and `propertyValueKind` switch over the same ids, so a new property needs an entry in both.
 */
#include "Labels.h"

#include <AAX_IChunks.h>

#include <cstdio>

namespace aaxhost
{

std::string propertyName (AAX_EProperty id)
{
    switch (id)
    {
        case AAX_eProperty_ManufacturerID:            return "manufacturer code";
        case AAX_eProperty_ProductID:                 return "product code";
        case AAX_eProperty_PlugInID_Native:           return "native plug-in code";
        case AAX_eProperty_PlugInID_AudioSuite:       return "AudioSuite plug-in code";
        case AAX_eProperty_InputStemFormat:           return "input stem format";
        case AAX_eProperty_OutputStemFormat:          return "output stem format";
        case AAX_eProperty_CanBypass:                 return "can bypass";
        case AAX_eProperty_Constraint_MultiMonoSupport: return "multi-mono support";
    }

    // Reached for an id outside the enumerators above; a plug-in may register any number as a
    // property.
    return {};
}

PropertyValueKind propertyValueKind (AAX_EProperty id) noexcept
{
    switch (id)
    {
        case AAX_eProperty_ManufacturerID:
        case AAX_eProperty_ProductID:
        case AAX_eProperty_PlugInID_Native:
        case AAX_eProperty_PlugInID_AudioSuite:
            return PropertyValueKind::FourCharCode;

        case AAX_eProperty_InputStemFormat:
        case AAX_eProperty_OutputStemFormat:
            return PropertyValueKind::StemFormat;

        case AAX_eProperty_CanBypass:
        case AAX_eProperty_Constraint_MultiMonoSupport:
            break;
    }

    // An unknown property also lands here and is shown as a signed number.
    return PropertyValueKind::Number;
}

std::string fieldKindName (AAX_SFieldRecord::Kind kind)
{
    using Kind = AAX_SFieldRecord::Kind;

    switch (kind)
    {
        case Kind::AudioIn:           return "audio in";
        case Kind::AudioOut:          return "audio out";
        case Kind::AudioBufferLength: return "audio buffer length";
        case Kind::DataInPort:        return "data-in port";
        case Kind::MIDINode:          return "MIDI node";
        case Kind::PrivateData:       return "private data";
    }

    return {};
}

std::string procKindName (AAX_CProcPtrID id)
{
    switch (id)
    {
        case kAAX_ProcPtrID_Create_EffectParameters: return "effect parameters";
        case kAAX_ProcPtrID_Create_EffectGUI:        return "view";
        default:                                     return {};
    }
}

std::string midiNodeTypeName (int32_t type)
{
    switch (type)
    {
        case AAX_eMIDINodeType_LocalInput:  return "local input";
        case AAX_eMIDINodeType_LocalOutput: return "local output";
        default:                            return {};
    }
}

std::string dataInPortTypeName (int32_t type)
{
    switch (type)
    {
        case AAX_eDataInPortType_Unbuffered: return "unbuffered";
        case AAX_eDataInPortType_Buffered:   return "buffered";
        default:                             return {};
    }
}

// A code outside the switch reads as its bare number, so a plug-in's own error codes still show up
// in messages.
std::string resultText (AAX_Result result)
{
    const char* name = nullptr;

    switch (result)
    {
        case AAX_SUCCESS:                 name = "AAX_SUCCESS"; break;
        case AAX_ERROR_NULL_OBJECT:       name = "AAX_ERROR_NULL_OBJECT"; break;
        case AAX_ERROR_INVALID_ARGUMENT:  name = "AAX_ERROR_INVALID_ARGUMENT"; break;
        case AAX_ERROR_NULL_ARGUMENT:     name = "AAX_ERROR_NULL_ARGUMENT"; break;
        case AAX_ERROR_UNKNOWN_EXCEPTION: name = "AAX_ERROR_UNKNOWN_EXCEPTION"; break;
        case AAX_ERROR_CHUNK_NOT_SIZED:   name = "AAX_ERROR_CHUNK_NOT_SIZED"; break;
        default: break;
    }

    const auto number = std::to_string (result);
    return name == nullptr ? number : number + " (" + name + ")";
}

std::string hex (uint32_t value)
{
    // The longest result, "0xffffffff", takes 11 characters with its terminating zero.
    char text[16];
    std::snprintf (text, sizeof (text), "0x%x", value);
    return text;
}

std::string fourCharCode (uint32_t code)
{
    std::string characters;

    // Takes the bytes from the top down: 0x71434371 gives 0x71, 0x43, 0x43, 0x71, which reads
    // "qCCq".
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const auto character = char ((code >> shift) & 0xffu);

        // One unprintable byte rejects the whole code. Bytes from 0x80 up fail whether char is
        // signed, where they are negative, or unsigned, where they exceed 0x7e.
        if (character < 0x20 || character > 0x7e)
            return {};

        characters += character;
    }

    return characters;
}

std::string chunkIdText (uint32_t id)
{
    const auto code = fourCharCode (id);
    return code.empty() ? hex (id) : "'" + code + "'";
}

std::string dottedVersion (uint32_t version)
{
    // The major number takes the whole upper 16 bits, the other two a byte each: 0x10203 gives 1,
    // 2 and 3.
    return std::to_string (version >> 16) + "." + std::to_string ((version >> 8) & 0xffu) + "." + std::to_string (version & 0xffu);
}

} // namespace aaxhost
