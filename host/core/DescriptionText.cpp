/*
 * Prints a recorded description as indented lines. `toText` sends the effects through
 * `writeEffect` and `writeComponent` first, then adds the package-wide values and the numbered
 * calls, all into one string stream. The helpers for single fields and property values return
 * strings without indentation or line end, which the writers supply. A value without a known name
 * is still printed, as its bare number or in hexadecimal.
 */
#include "DescriptionText.h"

#include "Labels.h"
#include "StemFormats.h"

#include <sstream>

namespace aaxhost
{

namespace
{
// The quotes make an empty text or outer spaces visible; the characters between them are copied as
// they are.
std::string quoted (const std::string& text)
{
    return "\"" + text + "\"";
}

std::string quotedList (const std::vector<std::string>& texts)
{
    std::string list;

    // An empty list marks the first item, which gets no comma. This holds even when the first text
    // is empty, because its two quotes already make the list non-empty.
    for (const auto& text : texts)
        list += (list.empty() ? "" : ", ") + quoted (text);

    return list;
}

/** A number followed by its name in parentheses, when it has one. */
std::string withName (const std::string& number, const std::string& name)
{
    return name.empty() ? number : number + " (" + name + ")";
}

// The code 0x71434371 reads 'qCCq' (0x71434371), while a code with an unprintable byte or an
// unknown stem format reads as hexadecimal alone. Plain numbers are printed from the signed
// `value`, not from `bits`, so -1 stays -1.
std::string propertyValueText (AAX_EProperty id, AAX_CPropertyValue value)
{
    const auto bits = uint32_t (value);

    switch (propertyValueKind (id))
    {
        case PropertyValueKind::FourCharCode:
        {
            const auto code = fourCharCode (bits);
            return code.empty() ? hex (bits) : "'" + code + "' (" + hex (bits) + ")";
        }

        case PropertyValueKind::StemFormat:
        {
            const auto name = stemFormatName (bits);
            return name.empty() ? hex (bits) : name + " (" + hex (bits) + ")";
        }

        case PropertyValueKind::Number:
            break;
    }

    return std::to_string (value);
}

// Starts with index and kind, such as "0: audio in", and appends details for the kinds that have
// them. The audio kinds end there.
std::string fieldText (const AAX_SFieldRecord& field)
{
    using Kind = AAX_SFieldRecord::Kind;
    auto text = std::to_string (field.index) + ": " + fieldKindName (field.kind);

    switch (field.kind)
    {
        case Kind::DataInPort:
            return text + ", packet size " + std::to_string (field.size)
                 + ", type " + withName (std::to_string (field.type), dataInPortTypeName (field.type));

        case Kind::MIDINode:
            return text + ", type " + withName (std::to_string (field.type), midiNodeTypeName (field.type))
                 + ", name " + quoted (field.name) + ", channels " + hex (field.channelMask);

        case Kind::PrivateData:
            // `type` holds option bits for private data, hence hexadecimal, unlike the decimal
            // port and node types above.
            return text + ", size " + std::to_string (field.size) + ", options " + hex (uint32_t (field.type));

        case Kind::AudioIn:
        case Kind::AudioOut:
        case Kind::AudioBufferLength:
            break;
    }

    return text;
}

void writeComponent (std::ostream& out, size_t index, const AAX_SComponentRecord& component)
{
    out << "  component " << index << ":\n"
        << "    process procedure: " << (component.processProc != nullptr ? "native" : "none") << "\n"
        << "    fields:\n";

    for (const auto& field : component.fields)
        out << "      " << fieldText (field) << "\n";

    out << "    properties:\n";

    for (const auto& [id, value] : component.properties)
        out << "      " << withName (std::to_string (id), propertyName (id)) << ": " << propertyValueText (id, value) << "\n";
}

void writeEffect (std::ostream& out, const AAX_SEffectRecord& effect)
{
    out << "effect " << quoted (effect.identifier) << "\n"
        << "  names: " << quotedList (effect.names) << "\n"
        << "  categories:";

    for (const auto category : effect.categories)
        out << " " << hex (category);

    out << "\n  creation procedures:\n";

    for (const auto& procedure : effect.procs)
        out << "    " << withName (std::to_string (procedure.first), procKindName (procedure.first)) << "\n";

    for (size_t i = 0; i < effect.components.size(); ++i)
        writeComponent (out, i, effect.components[i]);
}
} // namespace

std::string toText (const AAX_SPluginDescription& description)
{
    std::ostringstream out;

    for (const auto& effect : description.effects)
        writeEffect (out, effect);

    out << "manufacturer: " << quoted (description.manufacturerName) << "\n"
        << "package names: " << quotedList (description.packageNames) << "\n"
        << "package version: " << hex (description.packageVersion) << " (" << dottedVersion (description.packageVersion) << ")\n"
        << "calls:\n";

    // Calls are numbered from 1 in their recorded order, whereas components count from 0.
    for (size_t i = 0; i < description.calls.size(); ++i)
        out << "  " << i + 1 << ". " << description.calls[i] << "\n";

    return out.str();
}

} // namespace aaxhost
