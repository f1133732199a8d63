#include "HostedPlugin.h"
#include "SavedRecords.h"
#include "tests/support/SavedState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace
{
constexpr int kSavedRecordCount = 58;
constexpr size_t kSavedBlockBytes = 2548;
const std::string kLowVelocityCut { "/Tonquil/Low_Velocity_Cut" };
constexpr float kLowVelocityCutDefault = 10.0f;
constexpr float kLowVelocityCutMax = 127.0f;
constexpr float kChangedLowVelocityCut = 64.0f;
constexpr float kEarlierLowVelocityCut = 100.0f;
const std::string kPressure { "/Tonquil/Pressure" };
constexpr float kSwitchOff = 0.0f;
// A host may leave a switch halfway; the plug-in's display tick then snaps it on and reports that.
constexpr float kSwitchHalfway = 0.5f;

// The plug-in reports zone changes every 40 ms; this is well past one such report.
constexpr int kPastOneReportMs = 120;
constexpr int kBlocksAfterLoad = 2;
constexpr int kHostMessageLoopAfterBlockMs = 100;

// JUCE's host takes what the plug-in reports with a block on its message thread, here the test's.
void runHostMessageLoop (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

// A host that has loaded a project plays on with its transport standing still, and hands whatever
// the plug-in reported with those blocks back to the plug-in.
void playStandingStill (HostedPlugin& hosted, HostedPlugin::Node node = HostedPlugin::Node::played)
{
    for (int block = 0; block < kBlocksAfterLoad; ++block)
    {
        hosted.processSilence (node);
        runHostMessageLoop (kHostMessageLoopAfterBlockMs);
    }
}

// A VST3 host reads every parameter back through the plug-in's controller as soon as it has
// loaded a state.
void expectHostSees (const HostedPlugin& hosted, float value)
{
    EXPECT_NEAR (hosted.parameter (kLowVelocityCut)->getValue(), value / kLowVelocityCutMax, 1.0e-6f);
}

juce::MemoryBlock save (const HostedPlugin& source) { return tonquil::test::savedState (source.plugin()); }

void load (HostedPlugin& target, const juce::MemoryBlock& state) { tonquil::test::loadState (target.plugin(), state); }

// A hosted VST3 plug-in hears of a host's parameter change with the next block it plays.
void changeParameter (HostedPlugin& hosted, const std::string& path, float normalised,
                      HostedPlugin::Node node = HostedPlugin::Node::played)
{
    auto* parameter = hosted.parameter (path);
    ASSERT_NE (parameter, nullptr);
    parameter->setValueNotifyingHost (normalised);
    hosted.processSilence (node);
}

void changeLowVelocityCut (HostedPlugin& hosted, float value = kChangedLowVelocityCut,
                           HostedPlugin::Node node = HostedPlugin::Node::played)
{
    changeParameter (hosted, kLowVelocityCut, value / kLowVelocityCutMax, node);
}

class HostedState : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (hosted.isLoaded()); }

    HostedPlugin hosted;
};

TEST_F (HostedState, ComponentStateIsThePluginsRecordsInPathOrderBeforeTheWrappersSection)
{
    const auto block = pluginStateBlock (save (hosted));
    ASSERT_TRUE (block.has_value());
    EXPECT_EQ (block->getSize(), kSavedBlockBytes);

    const auto records = readRecords (*block);
    ASSERT_EQ (records.size(), static_cast<size_t> (kSavedRecordCount));
    EXPECT_TRUE (std::is_sorted (records.begin(), records.end(),
                                 [] (const SavedRecord& a, const SavedRecord& b) { return a.path < b.path; }));
    EXPECT_EQ (records.front().path, "/Tonquil/Bend_Range");
    EXPECT_EQ (records.front().value, 48.0f);
    EXPECT_EQ (records.back().path, "/Tonquil/Pressure");
    EXPECT_EQ (records.back().value, 1.0f);
}

TEST_F (HostedState, RestoringASavedStateUndoesAParameterChange)
{
    const auto saved = save (hosted);
    EXPECT_EQ (savedValue (saved, kLowVelocityCut), kLowVelocityCutDefault);

    changeLowVelocityCut (hosted);
    const auto changed = save (hosted);
    ASSERT_TRUE (savedValue (changed, kLowVelocityCut).has_value());
    EXPECT_NEAR (*savedValue (changed, kLowVelocityCut), kChangedLowVelocityCut, 1.0e-4f);

    load (hosted, saved);
    expectHostSees (hosted, kLowVelocityCutDefault);
    playStandingStill (hosted);
    EXPECT_EQ (savedValue (save (hosted), kLowVelocityCut), kLowVelocityCutDefault);
    expectHostSees (hosted, kLowVelocityCutDefault);
}

// The first instance lives on while the fresh one is made: any instance's reports cover the
// parameters of both. The fresh one idles past a report before the load, as an instance does
// while a host opens a project.
TEST (HostedStateAcrossInstances, SavedStateCarriesAChangeIntoAFreshInstance)
{
    HostedPlugin first;
    ASSERT_TRUE (first.isLoaded());
    changeLowVelocityCut (first);
    const auto changed = save (first);

    HostedPlugin fresh;
    ASSERT_TRUE (fresh.isLoaded());
    runHostMessageLoop (kPastOneReportMs);
    load (fresh, changed);
    expectHostSees (fresh, kChangedLowVelocityCut);
    playStandingStill (fresh);

    const auto reloaded = save (fresh);
    ASSERT_TRUE (savedValue (reloaded, kLowVelocityCut).has_value());
    EXPECT_NEAR (*savedValue (reloaded, kLowVelocityCut), kChangedLowVelocityCut, 1.0e-4f);
    expectHostSees (fresh, kChangedLowVelocityCut);
}

/** What the plug-in had reported, and the host not yet collected with a block, when the host
    loads a state into it. */
enum class QueuedReport
{
    snappedSwitch,   // the host left "Pressure" halfway and the plug-in snapped it on
    earlierLoad      // the host loaded presets one after another, and a sync reported the first
};

struct LoadCase
{
    const char* name;
    QueuedReport queued;
    HostedPlugin::Node node;
};

void PrintTo (const LoadCase& row, std::ostream* out) { *out << row.name; }

class HostedLoad : public ::testing::TestWithParam<LoadCase>
{
};

// The project holds "Low Velocity Cut" 64 and "Pressure" off, saved with the node played or
// bypassed as the host goes on to play it. Whatever the instance reported before the load, the
// first blocks after it leave the loaded values in the plug-in and in the host's parameters.
TEST_P (HostedLoad, KeepsTheLoadedValuesWhateverWasReportedBefore)
{
    const auto& row = GetParam();
    HostedPlugin source;
    ASSERT_TRUE (source.isLoaded());
    changeLowVelocityCut (source, kEarlierLowVelocityCut, row.node);
    const auto earlier = save (source);
    changeParameter (source, kPressure, kSwitchOff, row.node);
    changeLowVelocityCut (source, kChangedLowVelocityCut, row.node);
    const auto project = save (source);

    HostedPlugin target;
    ASSERT_TRUE (target.isLoaded());

    if (row.queued == QueuedReport::snappedSwitch)
        changeParameter (target, kPressure, kSwitchHalfway, row.node);
    else
        load (target, earlier);

    runHostMessageLoop (kPastOneReportMs);
    load (target, project);
    playStandingStill (target, row.node);

    const auto reloaded = save (target);
    ASSERT_TRUE (savedValue (reloaded, kLowVelocityCut).has_value());
    EXPECT_NEAR (*savedValue (reloaded, kLowVelocityCut), kChangedLowVelocityCut, 1.0e-4f);
    EXPECT_EQ (savedValue (reloaded, kPressure), kSwitchOff);
    expectHostSees (target, kChangedLowVelocityCut);
    EXPECT_EQ (target.parameter (kPressure)->getValue(), kSwitchOff);
}

INSTANTIATE_TEST_SUITE_P (
    QueuedReportsAndNodes, HostedLoad,
    ::testing::Values (LoadCase { "SnappedSwitch_Played", QueuedReport::snappedSwitch, HostedPlugin::Node::played },
                       LoadCase { "SnappedSwitch_Bypassed", QueuedReport::snappedSwitch, HostedPlugin::Node::bypassed },
                       LoadCase { "EarlierLoad_Played", QueuedReport::earlierLoad, HostedPlugin::Node::played },
                       LoadCase { "EarlierLoad_Bypassed", QueuedReport::earlierLoad, HostedPlugin::Node::bypassed }),
    [] (const auto& info) { return std::string (info.param.name); });
}
