#include "HostedPlugin.h"
#include "SavedRecords.h"
#include "tests/support/SavedState.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr int kSavedRecordCount = 58;
constexpr size_t kSavedBlockBytes = 2548;
const std::string kLowVelocityCut { "/Tonquil/Low_Velocity_Cut" };
constexpr float kLowVelocityCutDefault = 10.0f;
constexpr float kLowVelocityCutMax = 127.0f;
constexpr float kChangedLowVelocityCut = 64.0f;

// The plug-in reports zone changes every 40 ms; this is well past one such report.
constexpr int kPastOneReportMs = 120;
constexpr int kBlocksAfterLoad = 2;
constexpr int kHostMessageLoopAfterBlockMs = 100;

// JUCE's host takes what the plug-in reports with a block on its message thread, here the test's.
void runHostMessageLoop (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

// A host that has loaded a project plays on with its transport standing still, and hands whatever
// the plug-in reported with those blocks back to the plug-in.
void playStandingStill (HostedPlugin& hosted)
{
    for (int block = 0; block < kBlocksAfterLoad; ++block)
    {
        hosted.processSilence();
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
void changeLowVelocityCut (HostedPlugin& hosted)
{
    auto* cut = hosted.parameter (kLowVelocityCut);
    ASSERT_NE (cut, nullptr);
    cut->setValueNotifyingHost (kChangedLowVelocityCut / kLowVelocityCutMax);
    hosted.processSilence();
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
}
