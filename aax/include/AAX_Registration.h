// What a host reads back from a plug-in's registration: every description call in order, and the
// effects they describe. Filled by the SDK library inside the plug-in, owned by the host.
#pragma once

#include "AAX_IDescription.h"

#include <string>
#include <utility>
#include <vector>

/** One field of a component's algorithm context, as the component descriptor declared it. */
struct AAX_SFieldRecord
{
    enum class Kind { AudioIn, AudioOut, AudioBufferLength, DataInPort, MIDINode, PrivateData };

    Kind kind;
    AAX_CFieldIndex index;
    uint32_t size = 0;          ///< packet size of a data-in port, byte size of private data
    int32_t type = 0;           ///< port type, MIDI node type or private-data options
    std::string name;           ///< MIDI node name
    uint32_t channelMask = 0;   ///< MIDI node channels
};

struct AAX_SComponentRecord
{
    std::vector<AAX_SFieldRecord> fields;                                  ///< in declaration order
    std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>> properties;  ///< in the order added
    AAX_CProcessProc processProc = nullptr;
};

struct AAX_SEffectRecord
{
    std::string identifier;
    std::vector<std::string> names;
    std::vector<uint32_t> categories;
    std::vector<std::pair<AAX_CProcPtrID, AAX_CCreateObjectProc>> procs;
    std::vector<AAX_SComponentRecord> components;
};

struct AAX_SPluginDescription
{
    /** Every call the description made on the collection and its descriptors, one line each,
        such as `IEffectDescriptor::AddName("Quorvel")`. */
    std::vector<std::string> calls;
    std::vector<AAX_SEffectRecord> effects;
    std::string manufacturerName;
    std::vector<std::string> packageNames;
    uint32_t packageVersion = 0;
};
