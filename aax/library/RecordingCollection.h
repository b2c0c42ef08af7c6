// A collection that records every description call, in order, into an AAX_SPluginDescription.
//
// The collection owns every descriptor and property map it hands out; all of them live until the
// collection is destroyed. One thread: the one that registers the plug-in.
#pragma once

#include <AAX_Registration.h>

#include <memory>
#include <vector>

namespace aax_library
{
class RecordingPropertyMap;
class RecordingComponentDescriptor;
class RecordingEffectDescriptor;

class RecordingCollection final : public AAX_ICollection
{
public:
    /** Records into `description`, which must outlive the collection; `host` may be null. */
    RecordingCollection (AAX_IDescriptionHost* host, AAX_SPluginDescription& description);
    ~RecordingCollection() override;

    AAX_IDescriptionHost* DescriptionHost() override;
    AAX_IEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect (const char* effectID, AAX_IEffectDescriptor* descriptor) override;
    AAX_Result SetManufacturerName (const char* name) override;
    AAX_Result AddPackageName (const char* name) override;
    AAX_Result SetPackageVersion (uint32_t version) override;

private:
    AAX_IDescriptionHost* host;
    AAX_SPluginDescription& description;
    std::vector<std::unique_ptr<RecordingEffectDescriptor>> descriptors;
};
} // namespace aax_library
