#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr float kInterval = 0.01f;

struct ExpectedParameter
{
    std::string path;
    std::string name;
    float min;
    float max;
    float defaultValue;

    // JUCE reports the default snapped to the parameter's grid, so a host sees the
    // 0.001 of "freq smoothing" as 0.
    float normalisedDefault() const
    {
        const auto snapped = min + std::round ((defaultValue - min) / kInterval) * kInterval;
        return (snapped - min) / (max - min);
    }
};

// The engine's controls in declaration order, as the plug-in offers them.
std::vector<ExpectedParameter> engineParameters()
{
    std::vector<ExpectedParameter> table {
        { "/Tonquil/Bend_Range", "Bend Range", 1.0f, 48.0f, 48.0f },
        { "/Tonquil/Brightness", "Brightness", 0.0f, 1.0f, 1.0f },
    };

    for (int string = 1; string <= 6; ++string)
    {
        const auto in = "/Tonquil/Inputs/In_" + std::to_string (string);
        const auto analysis = in + "/Analysis/";
        const auto gain = "gain" + std::to_string (string);
        const std::vector<ExpectedParameter> rows {
            { analysis + "Envelope_Sensitivity", "Envelope Sensitivity", 0.0f, 1.0f, 0.1f },
            { analysis + "Pluck_Sensitivity", "Pluck Sensitivity", 0.0f, 0.97f, 0.78f },
            { analysis + "amp_smoothing", "amp smoothing", 0.0f, 1.0f, 0.01f },
            { analysis + "Amplitude", "Amplitude", 0.0f, 1.0f, 0.0f },
            { analysis + "amp2_speed", "amp2 speed", 0.0f, 1.0f, 0.1f },
            { analysis + "amp2", "amp2", 0.0f, 1.0f, 0.0f },
            { analysis + "amp3_speed", "amp3 speed", 0.0f, 1.0f, 0.13f },
            { analysis + "amp3", "amp3", 0.0f, 1.0f, 0.0f },
            { analysis + "coherence", "coherence", 0.0f, 1.0f, 0.0f },
            { analysis + "freq_smoothing", "freq smoothing", 0.0f, 1.0f, 0.001f },
            { analysis + "freq", "freq", 20.0f, 1200.0f, 110.0f },
            { in + "/" + gain, gain, 0.0f, 10.0f, 1.0f },
        };
        table.insert (table.end(), rows.begin(), rows.end());
    }

    table.push_back ({ "/Tonquil/Low_Velocity_Cut", "Low Velocity Cut", 0.0f, 127.0f, 10.0f });
    table.push_back ({ "/Tonquil/Pressure", "Pressure", 0.0f, 1.0f, 1.0f });
    return table;
}

constexpr int kMidiChannels = 16;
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
    const auto expected = engineParameters();
    ASSERT_GE (parameters().size(), static_cast<int> (expected.size()));

    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (expected[i].path);
        auto* parameter = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters()[static_cast<int> (i)]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), HostedPlugin::hostParameterId (expected[i].path));
        EXPECT_EQ (parameter->getName (100), juce::String (expected[i].name));
        EXPECT_NEAR (parameter->getDefaultValue(), expected[i].normalisedDefault(), 1.0e-6f);
        EXPECT_TRUE (parameter->isAutomatable());
    }
}

TEST_F (HostedParameters, WrapperAddsBypassAndOneParameterPerMidiChannelAndController)
{
    const auto engineCount = static_cast<int> (engineParameters().size());
    ASSERT_EQ (parameters().size(), engineCount + 1 + kMidiChannels * kControllersPerChannel);

    auto* bypass = hosted.plugin().getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass->getName (100), "Bypass");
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
