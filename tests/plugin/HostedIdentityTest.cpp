/*
 * Checks what a JUCE host learns about the built plug-in, both before and after it loads it. First
 * comes the description that the VST3 format reads from the bundle, with no instance made. Then,
 * through a loaded HostedPlugin, come the name, the MIDI flags and the audio buses. Last come the
 * event buses, read from the raw VST3 component. The fixture's SetUp asserts that loading worked,
 * and a fatal failure there skips the test body, so the bodies call plugin() without a null check.
 */
#include "HostedPlugin.h"

#include <pluginterfaces/vst/ivstcomponent.h>

#include <gtest/gtest.h>

namespace
{
// JUCE hands a host the hosted plug-in's VST3 audio component through this visitor.
struct AudioComponentFinder final : public juce::ExtensionsVisitor
{
    // The pointer is borrowed from the live instance with no reference added, so it is only good
    // while the fixture's HostedPlugin lives.
    void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }

    // Stays null unless the visitor is called back for a VST3 client; the test checks this before
    // use.
    Steinberg::Vst::IComponent* component = nullptr;
};

TEST (HostedIdentity, BundleHoldsOneEffectNamedTonquilByKelvaro)
{
    // findTypes is static, so this reads the bundle without creating an instance.
    const auto types = HostedPlugin::findTypes();
    // Exactly one description is required before the first is dereferenced.
    ASSERT_EQ (types.size(), 1);
    const auto& type = *types.getFirst();

    EXPECT_EQ (type.pluginFormatName, "VST3");
    EXPECT_EQ (type.name, "Tonquil");
    EXPECT_EQ (type.manufacturerName, "Kelvaro");
    EXPECT_EQ (type.version, "0.1.3");
    EXPECT_EQ (type.category, "Fx|Analyzer");
    EXPECT_FALSE (type.isInstrument);
    // Eight inputs match the 7.1 SDDS input bus checked below, and two outputs match the stereo
    // bus.
    EXPECT_EQ (type.numInputChannels, 8);
    EXPECT_EQ (type.numOutputChannels, 2);
}

class HostedInstance : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (hosted.isLoaded()); }

    HostedPlugin hosted;
};

TEST_F (HostedInstance, IsTonquilAndTakesAndGivesMidi)
{
    const auto& plugin = hosted.plugin();
    EXPECT_EQ (plugin.getName(), "Tonquil");
    EXPECT_TRUE (plugin.acceptsMidi());
    EXPECT_TRUE (plugin.producesMidi());
}

struct ExpectedAudioBus
{
    bool isInput;
    const char* name;
    juce::AudioChannelSet channels;
};

// 7.1 SDDS, whose VST3 speaker order is its channel order.
TEST_F (HostedInstance, HasOneSevenPointOneSddsInputAndOneStereoOutput)
{
    // One row per direction; isInput picks which bus list getBusCount and getBus read.
    const ExpectedAudioBus expectedBuses[] {
        { true, "Input", juce::AudioChannelSet::create7point1SDDS() },
        { false, "Output", juce::AudioChannelSet::stereo() },
    };

    for (const auto& expected : expectedBuses)
    {
        // Labels each failure with the bus name, since both rows run the same assertions.
        SCOPED_TRACE (expected.name);
        // ASSERT rather than EXPECT, because getBus below is dereferenced unchecked.
        ASSERT_EQ (hosted.plugin().getBusCount (expected.isInput), 1);
        const auto* bus = hosted.plugin().getBus (expected.isInput, 0);
        EXPECT_EQ (bus->getName(), expected.name);
        EXPECT_EQ (bus->getCurrentLayout(), expected.channels);
        EXPECT_TRUE (bus->isEnabled());
    }
}

TEST_F (HostedInstance, HasOneSixteenChannelEventBusEachWay)
{
    using namespace Steinberg::Vst;
    AudioComponentFinder finder;
    hosted.plugin().getExtensions (finder);
    auto* component = finder.component;
    ASSERT_NE (component, nullptr);

    // VST3 bus names are 16-bit character arrays, hence the u16string comparison; building one
    // from info.name reads up to its terminating zero.
    const std::pair<BusDirection, std::u16string> expectedBuses[] { { kInput, u"MIDI Input" }, { kOutput, u"MIDI Output" } };

    for (const auto& [direction, name] : expectedBuses)
    {
        ASSERT_EQ (component->getBusCount (kEvent, direction), 1);
        BusInfo info;
        ASSERT_EQ (component->getBusInfo (kEvent, direction, 0, info), Steinberg::kResultOk);
        EXPECT_EQ (std::u16string (info.name), name);
        // One channel for each of the 16 MIDI channels.
        EXPECT_EQ (info.channelCount, 16);
    }
}
}
