#include "HostedPlugin.h"
#include "SavedRecords.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/SavedState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kSavedRecordCount = 58;
constexpr size_t kSavedBlockBytes = 2548;
const std::string kLowVelocityCut { "/Tonquil/Low_Velocity_Cut" };
constexpr float kLowVelocityCutDefault = 10.0f;
constexpr float kLowVelocityCutMax = 127.0f;
constexpr float kChangedLowVelocityCut = 64.0f;

// The plug-in reports a loaded value to its host at its display timer's next tick, which the
// host's message loop delivers.
bool hostComesToSee (const juce::AudioProcessorParameter& parameter, float normalisedValue)
{
    constexpr float kTolerance = 1.0e-6f;
    return tonquil::test::runMessageLoopUntil ([&] { return std::abs (parameter.getValue() - normalisedValue) < kTolerance; });
}

juce::MemoryBlock save (const HostedPlugin& source) { return tonquil::test::savedState (source.plugin()); }

void load (HostedPlugin& target, const juce::MemoryBlock& state) { tonquil::test::loadState (target.plugin(), state); }

// A hosted VST3 plug-in hears of a host's parameter change with the next block it plays.
void changeLowVelocityCut (HostedPlugin& hosted)
{
    auto* cut = hosted.parameter (kLowVelocityCut);
    ASSERT_NE (cut, nullptr);
    ASSERT_TRUE (hosted.awaitFirstReport());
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
    EXPECT_EQ (savedValue (save (hosted), kLowVelocityCut), kLowVelocityCutDefault);
    EXPECT_TRUE (hostComesToSee (*hosted.parameter (kLowVelocityCut), kLowVelocityCutDefault / kLowVelocityCutMax));
}

// The first instance goes before the fresh one comes. While both live, the first one's display
// timer reports the fresh one's parameters too, at any moment of JUCE's host setting that instance
// up, which JUCE's host cannot take (see tests/plugin/CMakeLists.txt).
TEST (HostedStateAcrossInstances, SavedStateCarriesAChangeIntoAFreshInstance)
{
    juce::MemoryBlock changed;
    {
        HostedPlugin first;
        ASSERT_TRUE (first.isLoaded());
        changeLowVelocityCut (first);
        changed = save (first);
    }

    HostedPlugin fresh;
    ASSERT_TRUE (fresh.isLoaded());
    ASSERT_TRUE (fresh.awaitFirstReport());
    load (fresh, changed);

    const auto reloaded = save (fresh);
    ASSERT_TRUE (savedValue (reloaded, kLowVelocityCut).has_value());
    EXPECT_NEAR (*savedValue (reloaded, kLowVelocityCut), kChangedLowVelocityCut, 1.0e-4f);
}
}
