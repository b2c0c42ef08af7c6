/*
 * Answers a plug-in's description by logging the calls that build it and keeping what they
 * describe in plain records. Data moves up by copy: a map's properties into the component's record
 * with the process procedure, that record into the effect's with AddComponent, and the effect's
 * into the description with AddEffect. Each level must therefore be complete before it is added to
 * the next. The log is the description's own list of calls, shared by reference, which keeps calls
 * on different objects in one order.
 */
#include "RecordingCollection.h"

#include <cstdio>
#include <string>

namespace aax_library
{
namespace
{
std::string quoted (const char* text)
{
    // Null and empty text both come out as "", so the log can't tell them apart.
    return "\"" + std::string (text != nullptr ? text : "") + "\"";
}

std::string hex (uint32_t value)
{
    // Enough for the longest text: 0x, eight digits and the terminator take 11 characters.
    char text[16];
    std::snprintf (text, sizeof (text), "0x%x", value);
    return text;
}

AAX_SFieldRecord fieldRecord (AAX_SFieldRecord::Kind kind, AAX_CFieldIndex index, uint32_t size = 0,
                              int32_t type = 0, const char* name = nullptr, uint32_t channelMask = 0)
{
    // A std::string can't be built from a null pointer, so a missing name becomes an empty one.
    return { kind, index, size, type, name != nullptr ? name : "", channelMask };
}

/** The one log of calls that a collection and all its descriptors append to. */
using CallLog = std::vector<std::string>;
} // namespace

class RecordingPropertyMap final : public AAX_IPropertyMap
{
public:
    explicit RecordingPropertyMap (CallLog& logToUse) : log (logToUse) {}

    AAX_Result AddProperty (AAX_EProperty id, AAX_CPropertyValue value) override
    {
        // Logged before the search, so setting one property twice gives two lines but a single
        // entry.
        log.push_back ("IPropertyMap::AddProperty(" + std::to_string (int (id)) + ", " + hex (uint32_t (value)) + ")");

        for (auto& property : properties)
        {
            if (property.first == id)
            {
                // The property keeps its first place and takes the latest value: adding 5 = 1, 7 =
                // 2 and 5 = 3 leaves 5 = 3, 7 = 2.
                property.second = value;
                return AAX_SUCCESS;
            }
        }

        properties.emplace_back (id, value);
        return AAX_SUCCESS;
    }

    // When the property is absent, the caller's value stays untouched. Reads are not logged.
    bool GetProperty (AAX_EProperty id, AAX_CPropertyValue* value) const override
    {
        for (const auto& property : properties)
        {
            if (property.first == id)
            {
                *value = property.second;
                return true;
            }
        }

        return false;
    }

    // Public so that AddProcessProc_Native can copy the whole list.
    std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>> properties;

private:
    CallLog& log;
};

class RecordingComponentDescriptor final : public AAX_IComponentDescriptor
{
public:
    explicit RecordingComponentDescriptor (CallLog& logToUse) : log (logToUse) {}

    AAX_Result AddAudioIn (AAX_CFieldIndex field) override
    {
        return addField ("AddAudioIn(" + std::to_string (field) + ")", fieldRecord (AAX_SFieldRecord::Kind::AudioIn, field));
    }

    AAX_Result AddAudioOut (AAX_CFieldIndex field) override
    {
        return addField ("AddAudioOut(" + std::to_string (field) + ")", fieldRecord (AAX_SFieldRecord::Kind::AudioOut, field));
    }

    AAX_Result AddAudioBufferLength (AAX_CFieldIndex field) override
    {
        return addField ("AddAudioBufferLength(" + std::to_string (field) + ")", fieldRecord (AAX_SFieldRecord::Kind::AudioBufferLength, field));
    }

    AAX_Result AddDataInPort (AAX_CFieldIndex field, uint32_t packetSize, AAX_EDataInPortType type) override
    {
        return addField ("AddDataInPort(" + std::to_string (field) + ", " + std::to_string (packetSize) + ", " + std::to_string (int (type)) + ")",
                         fieldRecord (AAX_SFieldRecord::Kind::DataInPort, field, packetSize, int32_t (type)));
    }

    AAX_Result AddMIDINode (AAX_CFieldIndex field, AAX_EMIDINodeType nodeType, const char* name, uint32_t channelMask) override
    {
        // Field 3, node type 0, name In and mask 0xffff are logged as
        // IComponentDescriptor::AddMIDINode(3, 0, "In", 0xffff). The 0 in the record only fills
        // the size, which a node has no use for.
        return addField ("AddMIDINode(" + std::to_string (field) + ", " + std::to_string (int (nodeType)) + ", " + quoted (name) + ", " + hex (channelMask) + ")",
                         fieldRecord (AAX_SFieldRecord::Kind::MIDINode, field, 0, int32_t (nodeType), name, channelMask));
    }

    AAX_Result AddPrivateData (AAX_CFieldIndex field, int32_t size, uint32_t options) override
    {
        // The options travel in the record's type field, converted to signed.
        return addField ("AddPrivateData(" + std::to_string (field) + ", " + std::to_string (size) + ", " + std::to_string (options) + ")",
                         fieldRecord (AAX_SFieldRecord::Kind::PrivateData, field, uint32_t (size), int32_t (options)));
    }

    AAX_IPropertyMap* NewPropertyMap() override
    {
        log.push_back ("IComponentDescriptor::NewPropertyMap()");
        // The vector owns the map and the caller gets a plain pointer. As each map has its own
        // heap allocation, that pointer stays good when the vector grows.
        return propertyMaps.emplace_back (std::make_unique<RecordingPropertyMap> (log)).get();
    }

    AAX_Result AddProcessProc_Native (AAX_CProcessProc proc, AAX_IPropertyMap* properties) override
    {
        // Logged ahead of the null check, so a refused call appears in the log too.
        log.push_back ("IComponentDescriptor::AddProcessProc_Native()");

        if (proc == nullptr || properties == nullptr)
            return AAX_ERROR_NULL_ARGUMENT;

        record.processProc = proc;
        // Takes the properties as they stand now: one added to the map later is logged but doesn't
        // reach this component. The cast requires a map made by NewPropertyMap. A second call
        // replaces both procedure and properties.
        record.properties = static_cast<RecordingPropertyMap*> (properties)->properties;
        return AAX_SUCCESS;
    }

    AAX_SComponentRecord record;

private:
    AAX_Result addField (const std::string& call, AAX_SFieldRecord field)
    {
        log.push_back ("IComponentDescriptor::" + call);
        record.fields.push_back (std::move (field));
        return AAX_SUCCESS;
    }

    CallLog& log;
    std::vector<std::unique_ptr<RecordingPropertyMap>> propertyMaps;
};

class RecordingEffectDescriptor final : public AAX_IEffectDescriptor
{
public:
    explicit RecordingEffectDescriptor (CallLog& logToUse) : log (logToUse) {}

    AAX_Result AddName (const char* name) override
    {
        log.push_back ("IEffectDescriptor::AddName(" + quoted (name) + ")");
        record.names.emplace_back (name != nullptr ? name : "");
        return AAX_SUCCESS;
    }

    AAX_Result AddCategory (uint32_t category) override
    {
        log.push_back ("IEffectDescriptor::AddCategory(" + hex (category) + ")");
        record.categories.push_back (category);
        return AAX_SUCCESS;
    }

    AAX_Result AddProcPtr (AAX_CCreateObjectProc proc, AAX_CProcPtrID id) override
    {
        log.push_back ("IEffectDescriptor::AddProcPtr(" + std::to_string (id) + ")");
        // The id comes first in the pair, the reverse of the arguments. A repeated id gets a
        // further entry.
        record.procs.emplace_back (id, proc);
        return AAX_SUCCESS;
    }

    AAX_IComponentDescriptor* NewComponentDescriptor() override
    {
        log.push_back ("IEffectDescriptor::NewComponentDescriptor()");
        return components.emplace_back (std::make_unique<RecordingComponentDescriptor> (log)).get();
    }

    AAX_Result AddComponent (AAX_IComponentDescriptor* component) override
    {
        log.push_back ("IEffectDescriptor::AddComponent()");

        if (component == nullptr)
            return AAX_ERROR_NULL_ARGUMENT;

        // A copy, so fields or a procedure added to the descriptor afterwards stay out of the
        // effect, and adding one descriptor twice lists two components. The cast requires a
        // descriptor from NewComponentDescriptor.
        record.components.push_back (static_cast<RecordingComponentDescriptor*> (component)->record);
        return AAX_SUCCESS;
    }

    AAX_SEffectRecord record;

private:
    CallLog& log;
    std::vector<std::unique_ptr<RecordingComponentDescriptor>> components;
};

RecordingCollection::RecordingCollection (AAX_IDescriptionHost* hostToUse, AAX_SPluginDescription& descriptionToFill)
    : host (hostToUse), description (descriptionToFill)
{
}

// Defined here because the header only declares the descriptor classes, and the vector's
// unique_ptr needs the complete type to delete them.
RecordingCollection::~RecordingCollection() = default;

AAX_IDescriptionHost* RecordingCollection::DescriptionHost()
{
    description.calls.push_back ("ICollection::DescriptionHost()");
    return host;
}

AAX_IEffectDescriptor* RecordingCollection::NewDescriptor()
{
    description.calls.push_back ("ICollection::NewDescriptor()");
    return descriptors.emplace_back (std::make_unique<RecordingEffectDescriptor> (description.calls)).get();
}

AAX_Result RecordingCollection::AddEffect (const char* effectID, AAX_IEffectDescriptor* descriptor)
{
    description.calls.push_back ("ICollection::AddEffect(" + quoted (effectID) + ")");

    if (effectID == nullptr || descriptor == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    // The identifier is set on a copy, so one descriptor added under two identifiers gives two
    // effects with equal contents.
    auto effect = static_cast<RecordingEffectDescriptor*> (descriptor)->record;
    effect.identifier = effectID;
    description.effects.push_back (std::move (effect));
    return AAX_SUCCESS;
}

AAX_Result RecordingCollection::SetManufacturerName (const char* name)
{
    description.calls.push_back ("ICollection::SetManufacturerName(" + quoted (name) + ")");
    description.manufacturerName = name != nullptr ? name : "";
    return AAX_SUCCESS;
}

AAX_Result RecordingCollection::AddPackageName (const char* name)
{
    description.calls.push_back ("ICollection::AddPackageName(" + quoted (name) + ")");
    description.packageNames.emplace_back (name != nullptr ? name : "");
    return AAX_SUCCESS;
}

AAX_Result RecordingCollection::SetPackageVersion (uint32_t version)
{
    description.calls.push_back ("ICollection::SetPackageVersion(" + hex (version) + ")");
    // A later call replaces the version, whereas package names accumulate.
    description.packageVersion = version;
    return AAX_SUCCESS;
}
} // namespace aax_library
