/*
 * Builds a tree of JUCE vars from a recorded description and prints it as JSON. `toJson` goes down
 * from effects to components to fields and properties, with a helper for each level returning a
 * var that its parent puts into an array. The helpers share `Object`, which chains property
 * setting and leaves out empty labels, so a reader of the JSON must treat keys such as `typeName`
 * and `code` as optional. The raw number stands beside each such label.
 */
#include "DescriptionJson.h"

#include "Labels.h"
#include "StemFormats.h"

#include <juce_core/juce_core.h>

namespace aaxhost
{

namespace
{
// Reads the bytes as UTF-8 up to the first zero byte; whatever follows an embedded zero is
// dropped.
juce::var text (const std::string& value)
{
    return juce::String::fromUTF8 (value.c_str());
}

/** An unsigned 32-bit value stays positive: JSON numbers of JUCE's var are 64-bit. */
juce::var number (uint32_t value)
{
    // 0x80000000 is written as 2147483648; through a signed 32-bit int it would come out as
    // -2147483648.
    return juce::int64 (value);
}

juce::var textList (const std::vector<std::string>& values)
{
    juce::Array<juce::var> list;

    for (const auto& value : values)
        list.add (text (value));

    return list;
}

/** An object whose properties are set in the order given; JUCE keeps that order when writing. */
class Object
{
public:
    // Returns the object itself for chaining. A name set twice keeps the later value.
    Object& set (const char* name, juce::var value)
    {
        object->setProperty (name, std::move (value));
        return *this;
    }

    /** Sets `name` to `label` unless the label is empty. */
    Object& setLabel (const char* name, const std::string& label)
    {
        return label.empty() ? *this : set (name, text (label));
    }

    // The var takes its own reference to the counted DynamicObject, so a helper can return a local
    // or temporary `Object` and the properties live on in the var.
    operator juce::var() const { return juce::var (object.get()); }

private:
    juce::DynamicObject::Ptr object { new juce::DynamicObject() };
};

// The property kind decides what joins `id` and `value`. A code of 0x71434371 gives value
// 1900233585, `code` "qCCq" and `hex` "0x71434371"; with an unprintable byte `code` is left out
// and `hex` still identifies it.
juce::var propertyJson (AAX_EProperty id, AAX_CPropertyValue value)
{
    // Codes and stem formats are unsigned bit patterns; other values are signed numbers.
    const auto bits = uint32_t (value);
    Object property;
    property.set ("id", int (id)).setLabel ("name", propertyName (id));

    switch (propertyValueKind (id))
    {
        case PropertyValueKind::FourCharCode:
            return property.set ("value", number (bits)).setLabel ("code", fourCharCode (bits)).set ("hex", text (hex (bits)));

        case PropertyValueKind::StemFormat:
            return property.set ("value", number (bits)).setLabel ("stemFormat", stemFormatName (bits)).set ("hex", text (hex (bits)));

        case PropertyValueKind::Number:
            break;
    }

    // Uses `value` rather than `bits`, so a negative number keeps its sign.
    return property.set ("value", value);
}

// The record reuses its members: `type` is a port type, a node type or the private data's options,
// depending on the kind, and `size` is a packet size or the private data's size. The audio kinds
// add nothing to index and kind.
juce::var fieldJson (const AAX_SFieldRecord& field)
{
    using Kind = AAX_SFieldRecord::Kind;
    Object json;
    json.set ("index", int (field.index)).set ("kind", text (fieldKindName (field.kind)));

    switch (field.kind)
    {
        case Kind::DataInPort:
            json.set ("packetSize", number (field.size)).set ("type", field.type).setLabel ("typeName", dataInPortTypeName (field.type));
            break;

        case Kind::MIDINode:
            json.set ("type", field.type).setLabel ("typeName", midiNodeTypeName (field.type))
                .set ("name", text (field.name))
                .set ("channelMask", number (field.channelMask)).set ("channelMaskHex", text (hex (field.channelMask)));
            break;

        case Kind::PrivateData:
            json.set ("size", number (field.size)).set ("options", field.type);
            break;

        case Kind::AudioIn:
        case Kind::AudioOut:
        case Kind::AudioBufferLength:
            break;
    }

    return json;
}

// Fields and properties become arrays in their recorded order, so entries that share a property id
// stay separate. The process procedure is reduced to whether there is one, as its address means
// nothing outside this process.
juce::var componentJson (size_t index, const AAX_SComponentRecord& component)
{
    juce::Array<juce::var> fields, properties;

    for (const auto& field : component.fields)
        fields.add (fieldJson (field));

    for (const auto& [id, value] : component.properties)
        properties.add (propertyJson (id, value));

    return Object().set ("index", int (index))
                   .set ("nativeProcessProc", component.processProc != nullptr)
                   .set ("fields", fields)
                   .set ("properties", properties);
}

juce::var effectJson (const AAX_SEffectRecord& effect)
{
    juce::Array<juce::var> categories, procedures, components;

    for (const auto category : effect.categories)
        categories.add (Object().set ("value", number (category)).set ("hex", text (hex (category))));

    for (const auto& procedure : effect.procs)
        procedures.add (Object().set ("id", int (procedure.first)).setLabel ("kind", procKindName (procedure.first)));

    // The index is the component's position in the effect, counted from 0; an Instance runs the
    // one at 0.
    for (size_t i = 0; i < effect.components.size(); ++i)
        components.add (componentJson (i, effect.components[i]));

    return Object().set ("identifier", text (effect.identifier))
                   .set ("names", textList (effect.names))
                   .set ("categories", categories)
                   .set ("creationProcedures", procedures)
                   .set ("components", components);
}
} // namespace

std::string toJson (const AAX_SPluginDescription& description)
{
    juce::Array<juce::var> effects;

    for (const auto& effect : description.effects)
        effects.add (effectJson (effect));

    const auto version = description.packageVersion;
    // For version 0x10002 the nested object holds 65538, "0x10002" and "1.0.2".
    const juce::var json = Object().set ("effects", effects)
                                   .set ("manufacturer", text (description.manufacturerName))
                                   .set ("packageNames", textList (description.packageNames))
                                   .set ("packageVersion", Object().set ("value", number (version))
                                                                   .set ("hex", text (hex (version)))
                                                                   .set ("dotted", text (dottedVersion (version))))
                                   .set ("calls", textList (description.calls));

    return (juce::JSON::toString (json) + "\n").toStdString();
}

} // namespace aaxhost
