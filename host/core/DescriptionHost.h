// The host's side of a plug-in's description: what the host tells the plug-in about the
// features it supports. Only the stem-format feature exists.
#pragma once

#include <AAX_IDescription.h>

#include <map>
#include <optional>

namespace aaxhost
{

/** A property map of the host's own, as a feature hands it out. */
class PropertyMap final : public AAX_IPropertyMap
{
public:
    AAX_Result AddProperty (AAX_EProperty id, AAX_CPropertyValue value) override;
    bool GetProperty (AAX_EProperty id, AAX_CPropertyValue* value) const override;

private:
    std::map<AAX_EProperty, AAX_CPropertyValue> values;
};

/** The host's stem-format feature: its support level and, per stem format, a support level. */
struct StemFormatFeature
{
    AAX_ESupportLevel level = AAX_eSupportLevel_ByProperty;
    std::map<AAX_EStemFormat, AAX_ESupportLevel> formats;

    /** ByProperty, with every stem format Supported: what the command line host answers. */
    static StemFormatFeature everyFormatSupported();
};

/** Answers `AcquireFeatureProperties` for the stem-format feature, and null for any other, and
    counts the queries. Used on the one thread that runs the description. */
class DescriptionHost final : public AAX_IDescriptionHost
{
public:
    /** A host whose stem-format feature is `feature`, or that has no such feature at all. */
    explicit DescriptionHost (std::optional<StemFormatFeature> feature);

    const AAX_IFeatureInfo* AcquireFeatureProperties (AAX_Feature_UID id) const override;

    /** How many times `AcquireFeatureProperties` was called, for any feature. */
    int featureQueries() const noexcept { return queries; }

private:
    std::optional<StemFormatFeature> stemFormats;
    mutable int queries = 0;
};

} // namespace aaxhost
