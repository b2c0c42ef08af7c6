// The description interfaces: what a plug-in's `GetEffectDescriptions` calls to tell the host
// its effects, their components and properties.
//
// Threads: the whole description runs on the one host thread that calls `ACFRegisterPlugin`;
// none of these objects is used on another thread or after that call returns.
// Ownership: every object handed to the plug-in here belongs to the side that made it, unless a
// function says otherwise.
#pragma once

#include "AAX.h"

class AAX_IPropertyMap
{
public:
    virtual ~AAX_IPropertyMap() = default;

    /** Sets property `id` to `value`; a later call for the same id replaces the value. */
    virtual AAX_Result AddProperty (AAX_EProperty id, AAX_CPropertyValue value) = 0;

    /** Writes the value of property `id` to `value` and answers true, or answers false and
        leaves `value` alone when the map holds no value for it. */
    virtual bool GetProperty (AAX_EProperty id, AAX_CPropertyValue* value) const = 0;
};

/** What a host knows of one feature. Made by the host; the caller of
    `AAX_IDescriptionHost::AcquireFeatureProperties` deletes it when done. */
class AAX_IFeatureInfo
{
public:
    virtual ~AAX_IFeatureInfo() = default;

    /** Writes the host's support level for the feature. */
    virtual AAX_Result SupportLevel (AAX_ESupportLevel* level) const = 0;

    /** The feature's property map (for stem formats: one value per stem format, an
        `AAX_ESupportLevel`), or null. It belongs to this feature information. */
    virtual const AAX_IPropertyMap* AcquireProperties() const = 0;
};

/** The host's side of a description. */
class AAX_IDescriptionHost
{
public:
    virtual ~AAX_IDescriptionHost() = default;

    /** Information about feature `id`, or null when the host has none; the caller owns the
        answer and deletes it. */
    virtual const AAX_IFeatureInfo* AcquireFeatureProperties (AAX_Feature_UID id) const = 0;
};

class AAX_IObject;
class AAX_IComponentDescriptor;

/** Makes one object of a plug-in instance; the host owns the object and deletes it. */
using AAX_CCreateObjectProc = AAX_IObject* (*)();

/** The process procedure of a component: runs one audio block for each instance context in
    [instancesBegin, instancesEnd), on the host's audio thread. */
using AAX_CProcessProc = void (*) (void* const instancesBegin[], const void* instancesEnd);

class AAX_IComponentDescriptor
{
public:
    virtual ~AAX_IComponentDescriptor() = default;

    /** Field `field` of the algorithm context receives the input channels (`float* const*`). */
    virtual AAX_Result AddAudioIn (AAX_CFieldIndex field) = 0;
    /** Field `field` receives the output channels (`float* const*`). */
    virtual AAX_Result AddAudioOut (AAX_CFieldIndex field) = 0;
    /** Field `field` receives the block length (`const int32_t*`). */
    virtual AAX_Result AddAudioBufferLength (AAX_CFieldIndex field) = 0;
    /** Field `field` receives the latest packet of `packetSize` bytes posted to the port. */
    virtual AAX_Result AddDataInPort (AAX_CFieldIndex field, uint32_t packetSize, AAX_EDataInPortType type) = 0;
    /** Field `field` receives an `AAX_IMIDINode*` for a node of `nodeType`, named `name`
        (copied), listening to the MIDI channels of `channelMask` (bit n: channel n + 1). */
    virtual AAX_Result AddMIDINode (AAX_CFieldIndex field, AAX_EMIDINodeType nodeType, const char* name, uint32_t channelMask) = 0;
    /** Field `field` receives a block of `size` bytes that the host fills through the
        instance's `AAX_IEffectParameters::ResetFieldData`. */
    virtual AAX_Result AddPrivateData (AAX_CFieldIndex field, int32_t size, uint32_t options) = 0;
    /** A new, empty property map owned by this component descriptor. */
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    /** Registers the native process procedure with the component's properties. */
    virtual AAX_Result AddProcessProc_Native (AAX_CProcessProc proc, AAX_IPropertyMap* properties) = 0;
};

class AAX_IEffectDescriptor
{
public:
    virtual ~AAX_IEffectDescriptor() = default;

    /** Adds a display name (copied); the first name added is the main one. */
    virtual AAX_Result AddName (const char* name) = 0;
    /** Adds category bits (`AAX_EPlugInCategory`). */
    virtual AAX_Result AddCategory (uint32_t category) = 0;
    /** Registers the procedure that creates the object of kind `id` (`AAX_EProcPtrID`). */
    virtual AAX_Result AddProcPtr (AAX_CCreateObjectProc proc, AAX_CProcPtrID id) = 0;
    /** A new component descriptor owned by this effect descriptor. */
    virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
    /** Adds a component described through `NewComponentDescriptor`. */
    virtual AAX_Result AddComponent (AAX_IComponentDescriptor* component) = 0;
};

/** What the SDK library hands to `GetEffectDescriptions`. */
class AAX_ICollection
{
public:
    virtual ~AAX_ICollection() = default;

    /** The host's description host, or null when the host has none. */
    virtual AAX_IDescriptionHost* DescriptionHost() = 0;
    /** A new effect descriptor owned by the collection, or null. */
    virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
    /** Adds the effect described by `descriptor` under the identifier `effectID` (copied). */
    virtual AAX_Result AddEffect (const char* effectID, AAX_IEffectDescriptor* descriptor) = 0;
    virtual AAX_Result SetManufacturerName (const char* name) = 0;
    virtual AAX_Result AddPackageName (const char* name) = 0;
    virtual AAX_Result SetPackageVersion (uint32_t version) = 0;
};

/** The plug-in's description entry, called by the SDK library. */
AAX_Result GetEffectDescriptions (AAX_ICollection* collection);
