/*
 * Answers a plug-in's question about stem formats. `AcquireFeatureProperties` matches the
 * identifier and returns a new FeatureInfo, which copies the level and the per-format table, so
 * the answer does not depend on the host's own data afterwards. The property map it hands out is a
 * member of that FeatureInfo and lives exactly as long.
 */
#include "DescriptionHost.h"

#include "StemFormats.h"

#include <cstring>
#include <utility>

namespace aaxhost
{

namespace
{
/** What the host answers for one feature; the plug-in deletes it when done. */
class FeatureInfo final : public AAX_IFeatureInfo
{
public:
    explicit FeatureInfo (const StemFormatFeature& feature)
        : level (feature.level)
    {
        // The stem format itself serves as the property id, so the plug-in looks up a format's
        // support by casting the format.
        for (const auto& [format, support] : feature.formats)
            properties.AddProperty (AAX_EProperty (format), support);
    }

    AAX_Result SupportLevel (AAX_ESupportLevel* supportLevel) const override
    {
        if (supportLevel == nullptr)
            return AAX_ERROR_NULL_ARGUMENT;

        *supportLevel = level;
        return AAX_SUCCESS;
    }

    const AAX_IPropertyMap* AcquireProperties() const override { return &properties; }

private:
    AAX_ESupportLevel level;
    PropertyMap properties;
};
} // namespace

AAX_Result PropertyMap::AddProperty (AAX_EProperty id, AAX_CPropertyValue value)
{
    values[id] = value;
    return AAX_SUCCESS;
}

bool PropertyMap::GetProperty (AAX_EProperty id, AAX_CPropertyValue* value) const
{
    const auto found = values.find (id);

    // A null `value` answers false even for a property that is present, and a miss leaves `*value`
    // untouched.
    if (found == values.end() || value == nullptr)
        return false;

    *value = found->second;
    return true;
}

StemFormatFeature StemFormatFeature::everyFormatSupported()
{
    StemFormatFeature feature;

    for (const auto format : everyStemFormat())
        feature.formats[format] = AAX_eSupportLevel_Supported;

    return feature;
}

DescriptionHost::DescriptionHost (std::optional<StemFormatFeature> feature)
    : stemFormats (std::move (feature))
{
}

const AAX_IFeatureInfo* DescriptionHost::AcquireFeatureProperties (AAX_Feature_UID id) const
{
    // Counted before the checks, so a null or unknown id adds to the count too.
    ++queries;

    // The plug-in's copy of the identifier lives at its own address: compare the text.
    if (! stemFormats.has_value() || id == nullptr || std::strcmp (id, AAXATTR_ClientFeature_StemFormat) != 0)
        return nullptr;

    return new FeatureInfo (*stemFormats);
}

} // namespace aaxhost
