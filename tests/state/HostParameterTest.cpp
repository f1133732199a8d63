/*
 * Checks how the processor's host parameters mirror the engine's zones. There is one
 * AudioParameterFloat per zone, in declaration order, whose id is the zone's path and whose range,
 * 0.01 step and default come from engineControls. A host change goes into its zone unsnapped.
 * timerCallback reports zones that changed since the last report, and HostRecorder records each
 * report as a parameter index and a normalised value. Ordering rules are pinned down too: a switch
 * snapped on one tick reaches the host only on the next, and values outside a parameter's range
 * are not reported.
 */
#include "ControlTree.h"
#include "HostRecorder.h"
#include "PreparedProcessor.h"

#include "dsp/mydsp.h"
#include "tests/support/EngineControls.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using tonquil::test::engineControls;

class HostParameters : public ::testing::Test
{
protected:
    // processor binds to a member of prepared, so prepared must stay declared first, because
    // members are initialised in declaration order.
    PreparedProcessor prepared;
    FaustPlugInAudioProcessor& processor = prepared.processor;
};

TEST_F (HostParameters, OneFloatParameterPerZoneInDeclarationOrderWithPathLabelRangeAndDefault)
{
    const auto expected = engineControls();
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), static_cast<int> (expected.size()));

    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (expected[i].path);
        // A failed ASSERT_NE ends the test, so a parameter of another type never has its members
        // read.
        auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (parameters[static_cast<int> (i)]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->paramID, juce::String (expected[i].path));
        EXPECT_EQ (parameter->getVersionHint(), 1);
        EXPECT_EQ (parameter->getName (100), juce::String (expected[i].name));
        EXPECT_EQ (parameter->getLabel(), juce::String());
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());

        const auto& range = parameter->getNormalisableRange();
        EXPECT_EQ (range.start, expected[i].min);
        EXPECT_EQ (range.end, expected[i].max);
        // Every parameter steps by 0.01 and is linear, with skew 1.
        EXPECT_EQ (range.interval, 0.01f);
        EXPECT_EQ (range.skew, 1.0f);
        EXPECT_FALSE (range.symmetricSkew);
        // The default is compared in normalised form, which is the form the base class reports.
        EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (parameter)->getDefaultValue(), parameter->convertTo0to1 (expected[i].defaultValue));
    }
}

TEST_F (HostParameters, IdentifiersAreExactlyTheEnginesPaths)
{
    mydsp engine;
    // Cross-checks against the engine's own tree: ids must be full paths and names the bare
    // labels.
    const auto tree = walkControlTree (engine);
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), static_cast<int> (tree.size()));

    for (size_t i = 0; i < tree.size(); ++i)
    {
        auto* parameter = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[static_cast<int> (i)]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->paramID, juce::String (tree[i].path));
        EXPECT_EQ (parameter->name, juce::String (tree[i].label));
    }
}

TEST_F (HostParameters, SixParametersShareEachPerStringName)
{
    // Each of these labels occurs under six different paths, so only the path-based id tells such
    // parameters apart.
    for (const auto* name : { "Envelope Sensitivity", "Pluck Sensitivity", "amp smoothing", "Amplitude", "amp2 speed",
                              "amp2", "amp3 speed", "amp3", "coherence", "freq smoothing", "freq" })
    {
        int count = 0;
        for (auto* parameter : processor.getParameters())
            count += parameter->getName (100) == name ? 1 : 0;
        EXPECT_EQ (count, 6) << name;
    }
}

struct HostChange
{
    const char* id;
    float normalised;
    float zoneAfter;      // exact: the zone is not snapped
    float hostReadsBack;  // normalised, after snapping to the 0.01 grid
    float zoneAfterTick;  // only a switch above 0.4 moves, to 1
};

class HostToZone : public HostParameters, public ::testing::WithParamInterface<HostChange>
{
};

TEST_P (HostToZone, HostChangeGoesIntoTheZoneUnsnappedAndReadsBackSnapped)
{
    const auto change = GetParam();
    auto& parameter = prepared.parameter (change.id);

    // The value passed here is normalised, and the zone receives it mapped into the parameter's
    // range.
    parameter.setValueNotifyingHost (change.normalised);

    EXPECT_EQ (prepared.zone (change.id), change.zoneAfter);
    EXPECT_FLOAT_EQ (parameter.getValue(), change.hostReadsBack);

    processor.timerCallback();
    EXPECT_EQ (prepared.zone (change.id), change.zoneAfterTick);
}

// Bend_Range spans 1 to 48, so 0.123 puts 1 + 47 × 0.123 = 6.781 in the zone. The host reads back
// the grid value 6.78, normalised as (6.78 - 1) / 47. A normalised 1.7 is clamped to 1.
// Low_Velocity_Cut spans 0 to 127, so 0.00123 gives about 0.156 in the zone and 0.16 read back.
INSTANTIATE_TEST_SUITE_P (
    Changes,
    HostToZone,
    ::testing::Values (
        //         id                        normalised  zone   host reads back  zone after a tick
        HostChange { "/Tonquil/Bend_Range", 0.5f, 24.5f, 0.5f, 24.5f },
        HostChange { "/Tonquil/Bend_Range", 0.123f, 1.0f + 47.0f * 0.123f, (6.78f - 1.0f) / 47.0f, 1.0f + 47.0f * 0.123f },
        HostChange { "/Tonquil/Pressure", 0.3f, 0.3f, 0.3f, 0.3f },
        HostChange { "/Tonquil/Pressure", 0.5f, 0.5f, 0.5f, 1.0f },
        HostChange { "/Tonquil/Pressure", 1.7f, 1.0f, 1.0f, 1.0f },
        HostChange { "/Tonquil/Brightness", 0.41f, 0.41f, 0.41f, 1.0f },
        HostChange { "/Tonquil/Inputs/In_4/Analysis/freq", 0.0f, 20.0f, 0.0f, 20.0f },
        HostChange { "/Tonquil/Low_Velocity_Cut", 0.00123f, 127.0f * 0.00123f, 0.16f / 127.0f, 127.0f * 0.00123f }));

// A fresh processor's zones hold the defaults its parameters were made with, which hosts know
// already: a tick reports a zone only once it has changed.
TEST_F (HostParameters, TicksReportOnlyZonesThatChanged)
{
    HostRecorder host (processor);

    // Nothing is reported yet because the zones still hold the defaults the parameters were made
    // with.
    processor.timerCallback();
    EXPECT_TRUE (host.changes.empty());

    prepared.zone ("/Tonquil/Inputs/In_2/gain2") = 5.0f;
    processor.timerCallback();
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].first, prepared.indexOf ("/Tonquil/Inputs/In_2/gain2"));
    // 5 lies halfway through gain2's range, so the host is told 0.5 and the parameter itself now
    // reads 0.5.
    EXPECT_FLOAT_EQ (host.changes[0].second, 0.5f);
    EXPECT_FLOAT_EQ (prepared.parameter ("/Tonquil/Inputs/In_2/gain2").getValue(), 0.5f);
}

TEST_F (HostParameters, OutOfRangeFreqKeepsTheHostsLastValueUntilItComesBack)
{
    // freq runs from 20 to 1200, whose midpoint 610 normalises to 0.5. The values 1500 and 19 fall
    // outside that range, and infinity and NaN are not within it either.
    const juce::String freq = "/Tonquil/Inputs/In_1/Analysis/freq";
    HostRecorder host (processor);
    processor.timerCallback();
    const auto lastTold = prepared.parameter (freq).getValue();
    host.changes.clear();

    // Each of these values leaves the host untold and the parameter at the last value it was told.
    for (const auto outside : { 1500.0f, 19.0f, std::numeric_limits<float>::infinity(), std::nanf ("") })
    {
        prepared.zone (freq.toStdString()) = outside;
        processor.timerCallback();
        EXPECT_TRUE (host.changes.empty()) << outside;
        EXPECT_EQ (prepared.parameter (freq).getValue(), lastTold);
    }

    prepared.zone (freq.toStdString()) = 610.0f;
    processor.timerCallback();
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_FLOAT_EQ (host.changes[0].second, 0.5f);
}

TEST_F (HostParameters, SnappedSwitchReachesTheHostOneTickLater)
{
    // Settles the defaults first, so the recorder created next starts with nothing to report.
    processor.timerCallback();
    HostRecorder host (processor);
    auto& pressure = prepared.parameter ("/Tonquil/Pressure");

    pressure.setValueNotifyingHost (0.5f);
    // Drops the host's own change, leaving only what the ticks report.
    host.changes.clear();

    // The snap from 0.5 to 1 lands in the zone, but this tick's report does not include it.
    processor.timerCallback();
    EXPECT_EQ (prepared.zone ("/Tonquil/Pressure"), 1.0f);
    EXPECT_TRUE (host.changes.empty());

    processor.timerCallback();
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].second, 1.0f);
    EXPECT_EQ (pressure.getValue(), 1.0f);
}

TEST (HostParametersOfTwoProcessors, EitherTimerReportsTheZoneChangesOfBoth)
{
    // Whichever processor's timer ticks, both processors' changes are reported, so the reporting
    // reaches across instances.
    for (const auto tickFirst : { true, false })
    {
        SCOPED_TRACE (tickFirst ? "the first processor's timer ticks" : "the second processor's timer ticks");
        PreparedProcessor first, second;
        auto& ticking = tickFirst ? first.processor : second.processor;
        ticking.timerCallback();
        HostRecorder hostOfFirst (first.processor), hostOfSecond (second.processor);

        first.zone ("/Tonquil/Low_Velocity_Cut") = 63.5f;
        // Low_Velocity_Cut spans 0 to 127, so 63.5 normalises to 0.5 and 127 to 1.
        second.zone ("/Tonquil/Low_Velocity_Cut") = 127.0f;
        ticking.timerCallback();

        ASSERT_EQ (hostOfFirst.changes.size(), 1u);
        EXPECT_FLOAT_EQ (hostOfFirst.changes[0].second, 0.5f);
        ASSERT_EQ (hostOfSecond.changes.size(), 1u);
        EXPECT_FLOAT_EQ (hostOfSecond.changes[0].second, 1.0f);
    }
}
}
