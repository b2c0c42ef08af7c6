// The plug-in's description as the host receives it, call by call.
#include "ProbeBundle.h"

#include <DescriptionHost.h>
#include <RecordingCollection.h>

#include <gtest/gtest.h>

using namespace quorvel_test;

namespace
{
// Runs GetEffectDescriptions against a recording collection and compares the calls it received, as
// text and in order, with an expected list. This list holds only the calls for one stereo
// component; expectedCalls puts the effect's opening and the collection's closing calls around it,
// so the same frame also serves a description without a component. describe does one run and hands
// back the record, and the tests vary the description host and the hosted variant around it. The
// last tests leave that comparison and check a collection without a descriptor, the instrument's
// load log and the plug-in codes.
const std::vector<std::string> stereoComponentCalls {
    "IEffectDescriptor::NewComponentDescriptor()",
    "IComponentDescriptor::AddAudioIn(0)",
    "IComponentDescriptor::AddAudioOut(1)",
    "IComponentDescriptor::AddAudioBufferLength(2)",
    "IComponentDescriptor::AddDataInPort(3, 4, 1)",
    "IComponentDescriptor::AddMIDINode(4, 0, \"Quorvel\", 0xffff)",
    "IComponentDescriptor::AddMIDINode(5, 1, \"Quorvel Out\", 0xffff)",
    "IComponentDescriptor::AddPrivateData(6, 8, 0)",
    "IComponentDescriptor::AddPrivateData(7, 4, 0)",
    "IComponentDescriptor::AddPrivateData(8, 8, 0)",
    "IComponentDescriptor::NewPropertyMap()",
    "IPropertyMap::AddProperty(11, 0x5a4b4d51)",   // 'ZKMQ'
    "IPropertyMap::AddProperty(12, 0x51756f72)",   // 'Quor'
    "IPropertyMap::AddProperty(60, 0x1)",
    "IPropertyMap::AddProperty(51, 0x10002)",
    "IPropertyMap::AddProperty(52, 0x10002)",
    "IPropertyMap::AddProperty(13, 0x51767374)",   // 'Qvst'
    "IPropertyMap::AddProperty(14, 0x51766173)",   // 'Qvas'
    "IPropertyMap::AddProperty(304, 0x0)",
    "IComponentDescriptor::AddPrivateData(9, 8, 0)",
    "IComponentDescriptor::AddProcessProc_Native()",
    "IEffectDescriptor::AddComponent()",
};

/** The whole call sequence, with `components` in the middle. */
std::vector<std::string> expectedCalls (const std::vector<std::string>& components)
{
    // The comparison is by position, so these calls must stand in the order the plug-in makes
    // them: the descriptor is fetched before anything is added to it.
    std::vector<std::string> calls {
        "ICollection::DescriptionHost()",
        "ICollection::NewDescriptor()",
        "IEffectDescriptor::AddName(\"Quorvel\")",
        "IEffectDescriptor::AddCategory(0x800)",
        "IEffectDescriptor::AddProcPtr(1)",
        "IEffectDescriptor::AddProcPtr(0)",
    };

    // With an empty `components` the opening calls run straight into AddEffect: the effect is
    // still added, but has no component.
    calls.insert (calls.end(), components.begin(), components.end());

    // The package name is expected twice in a row. The lists are compared whole, so removing one
    // of the two lines here would fail the tests that use it.
    for (const auto* call : { "ICollection::AddEffect(\"com.ZKMQ.1.aax\")",
                              "ICollection::SetManufacturerName(\"Corvane\")",
                              "ICollection::AddPackageName(\"Quorvel\")",
                              "ICollection::AddPackageName(\"Quorvel\")",
                              "ICollection::SetPackageVersion(0x10002)" })
        calls.emplace_back (call);

    return calls;
}

// `host` may be null, which stands for a collection that offers no description host. A wrong
// result is only an EXPECT failure, so the record still comes back and the caller's comparison
// shows how far the calls got.
AAX_SPluginDescription describe (AAX_IDescriptionHost* host, AAX_Result expectedResult = AAX_SUCCESS)
{
    AAX_SPluginDescription description;
    aax_library::RecordingCollection collection (host, description);
    EXPECT_EQ (GetEffectDescriptions (&collection), expectedResult);
    return description;
}

// Starts from full support and changes the stereo entry alone, so a component that goes missing
// can be put down to that entry and to no other format.
aaxhost::StemFormatFeature stereoReportedAs (AAX_ESupportLevel level)
{
    auto feature = aaxhost::StemFormatFeature::everyFormatSupported();
    feature.formats[AAX_eStemFormat_Stereo] = level;
    return feature;
}
} // namespace

TEST (Description, isTheOneStereoEffectWithThePluginsSettings)
{
    // The empty string stands for no hosted plug-in. Both rounds expect the same calls, so the
    // description must not depend on what is hosted.
    for (const auto* hosted : { "default", "" })
    {
        SCOPED_TRACE (*hosted ? "hosting" : "nothing hosted");
        // The pointer stays null in the round without a hosted plug-in. Its scope is one round, so
        // the variant of the first is gone before the second begins.
        std::unique_ptr<HostedVariant> variant (*hosted ? new HostedVariant (hosted) : nullptr);

        aaxhost::DescriptionHost host (aaxhost::StemFormatFeature::everyFormatSupported());
        const auto description = describe (&host);

        EXPECT_EQ (description.calls, expectedCalls (stereoComponentCalls));
        // An ASSERT, because the next line indexes effects[0].
        ASSERT_EQ (description.effects.size(), 1u);
        EXPECT_EQ (description.effects[0].names, std::vector<std::string> { "Quorvel" });
        EXPECT_EQ (host.featureQueries(), 1);
    }
}

TEST (Description, followsTheHostsStemFormatSupport)
{
    struct Case { const char* name; std::optional<aaxhost::StemFormatFeature> feature; bool hasHost; bool stereoComponent; };

    // The component is left out in two rows only, where the stereo entry itself says unsupported
    // or disabled. No host, no feature, no stereo entry, and even an overall Unsupported without
    // entries all count as leave to add it.
    const Case cases[] {
        { "no description host", std::nullopt, false, true },
        { "no stem-format feature", std::nullopt, true, true },
        { "stereo unsupported", stereoReportedAs (AAX_eSupportLevel_Unsupported), true, false },
        { "stereo disabled", stereoReportedAs (AAX_eSupportLevel_Disabled), true, false },
        { "support not by property", aaxhost::StemFormatFeature { AAX_eSupportLevel_Unsupported, {} }, true, true },
        { "stereo not reported", aaxhost::StemFormatFeature { AAX_eSupportLevel_ByProperty, {} }, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Built for the row without a host too, where only its address is held back. An empty
        // `feature` is the separate case of a host that is there but does not know the feature.
        aaxhost::DescriptionHost host (c.feature);
        const auto description = describe (c.hasHost ? &host : nullptr);

        EXPECT_EQ (description.calls, expectedCalls (c.stereoComponent ? stereoComponentCalls : std::vector<std::string>()));
        ASSERT_EQ (description.effects.size(), 1u);
        EXPECT_EQ (description.effects[0].components.size(), c.stereoComponent ? 1u : 0u);
    }
}

TEST (Description, withoutADescriptorFailsAndLoadsNothing)
{
    // NewDescriptor gives null, and the calls that would normally follow it fail the test if they
    // come.
    struct NoDescriptorCollection final : AAX_ICollection
    {
        AAX_IDescriptionHost* DescriptionHost() override                     { return nullptr; }
        AAX_IEffectDescriptor* NewDescriptor() override                      { return nullptr; }
        AAX_Result AddEffect (const char*, AAX_IEffectDescriptor*) override  { ADD_FAILURE(); return AAX_SUCCESS; }
        AAX_Result SetManufacturerName (const char*) override                { ADD_FAILURE(); return AAX_SUCCESS; }
        AAX_Result AddPackageName (const char*) override                     { ADD_FAILURE(); return AAX_SUCCESS; }
        AAX_Result SetPackageVersion (uint32_t) override                     { ADD_FAILURE(); return AAX_SUCCESS; }
    };

    const InstrumentLog log;
    // A loadable plug-in is in place, so an empty load log means that none was opened, and not
    // that there was none to find.
    const HostedVariant hosted ("default");
    NoDescriptorCollection collection;

    EXPECT_EQ (GetEffectDescriptions (&collection), AAX_ERROR_NULL_OBJECT);
    EXPECT_TRUE (log.loads().empty());
}

TEST (Description, loadsAndClosesTheHostedPluginOnceEachTime)
{
    const InstrumentLog log;
    const HostedVariant hosted ("default");

    // Two runs show that nothing is kept open between them: the log must read open, close, open,
    // close, and not two opens followed by two closes.
    describe (nullptr);
    describe (nullptr);

    EXPECT_EQ (log.loads(), (std::vector<std::string> { "open default", "close default", "open default", "close default" }));
}

TEST (Description, pluginCodesDoNotDependOnTheLayouts)
{
    const auto processor = makeProcessor();
    using Set = juce::AudioChannelSet;

    // The first element names std::pair because the list's element type is deduced from it; the
    // bare braces after it then convert to that type.
    for (const auto& [input, output] : { std::pair { Set::disabled(), Set::stereo() }, { Set::stereo(), Set::stereo() },
                                         { Set::mono(), Set::mono() }, { Set::create5point1(), Set::disabled() } })
    {
        // These are the values of properties 13 and 14 in stereoComponentCalls, so other layouts
        // must give the codes that the description announces.
        EXPECT_EQ (processor->getAAXPluginIDForMainBusConfig (input, output, false), 0x51767374);   // 'Qvst'
        EXPECT_EQ (processor->getAAXPluginIDForMainBusConfig (input, output, true), 0x51766173);    // 'Qvas'
    }
}
