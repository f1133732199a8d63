/*
 * Checks the parameter list that a host sees. The engine controls come first, in their declared
 * order, each with its host ID, name, default and automation matching. After them comes the
 * wrapper's bypass parameter, then one controller parameter for every pair of 16 MIDI channels and
 * 130 controllers. Defaults are compared after snapping to a 0.01 grid, as the host reports them.
 */
#include "HostedPlugin.h"
#include "tests/support/EngineControls.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float kInterval = 0.01f;

using tonquil::test::EngineControl;
using tonquil::test::engineControls;

// JUCE reports the default snapped to the parameter's grid, so a host sees the 0.001 of
// "freq smoothing" as 0.
float normalisedDefault (const EngineControl& control)
{
    // Rounds the default to the nearest grid step above min. With min 0 and default 0.001, 0.1
    // steps round to 0, giving 0. With min 0, max 1 and default 0.257, 25.7 rounds to 26, giving
    // 0.26.
    const auto snapped = control.min + std::round ((control.defaultValue - control.min) / kInterval) * kInterval;
    return (snapped - control.min) / (control.max - control.min);
}

constexpr int kMidiChannels = 16;
// 16 × 130 gives 2080 controller parameters after the bypass.
constexpr int kControllersPerChannel = 130;

class HostedParameters : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (hosted.isLoaded()); }

    const juce::Array<juce::AudioProcessorParameter*>& parameters() const { return hosted.plugin().getParameters(); }

    HostedPlugin hosted;
};

TEST_F (HostedParameters, EngineControlsComeFirstInDeclarationOrderIdentifiedByTheirPaths)
{
    const auto expected = engineControls();
    // Only a lower bound, so that the indexed loop stays inside the list; the next test checks the
    // exact total.
    ASSERT_GE (parameters().size(), static_cast<int> (expected.size()));

    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (expected[i].path);
        // A parameter that is not a hosted parameter with an ID casts to null and fails the test.
        auto* parameter = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters()[static_cast<int> (i)]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), HostedPlugin::hostParameterId (expected[i].path));
        EXPECT_EQ (parameter->getName (100), juce::String (expected[i].name));
        EXPECT_NEAR (parameter->getDefaultValue(), normalisedDefault (expected[i]), 1.0e-6f);
        EXPECT_TRUE (parameter->isAutomatable());
    }
}

TEST_F (HostedParameters, WrapperAddsBypassAndOneParameterPerMidiChannelAndController)
{
    const auto engineCount = static_cast<int> (engineControls().size());
    // With n engine controls the list holds n + 1 + 2080 entries.
    ASSERT_EQ (parameters().size(), engineCount + 1 + kMidiChannels * kControllersPerChannel);

    auto* bypass = hosted.plugin().getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass->getName (100), "Bypass");
    // Bypass sits right after the engine controls, so the controller parameters start at
    // engineCount + 1.
    EXPECT_EQ (bypass->getParameterIndex(), engineCount);

    juce::StringArray controllerNames;

    for (int i = engineCount + 1; i < parameters().size(); ++i)
        controllerNames.add (parameters()[i]->getName (100));

    for (int channel = 0; channel < kMidiChannels; ++channel)
        for (int controller = 0; controller < kControllersPerChannel; ++controller)
            EXPECT_EQ (controllerNames[channel * kControllersPerChannel + controller],
                       "MIDI CC " + juce::String (channel) + "|" + juce::String (controller));
}
}
