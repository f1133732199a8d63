/*
 * Tests the Faust-generated mydsp engine's control tree and its initialisation calls. The
 * ControlTree fixture initialises an engine and records its buildUserInterface walk with
 * RecordingUI. Its tests check the walk against expectedWalk, that declarations come before what
 * they describe and that the zones are members of the engine. They also check the MapUI paths, the
 * init values and the empty metadata. The Initialisation fixture first drives string 3 with a tone
 * and changes two controls; each of its tests then checks which zones one initialisation call
 * resets.
 */
#include "dsp/mydsp.h"

#include "EngineHarness.h"
#include "RecordingUI.h"
#include "Signals.h"

#include <faust/gui/MapUI.h>
#include <faust/gui/meta.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using tonquil::test::analysisPath;
using tonquil::test::EngineHarness;
using tonquil::test::RecordingUI;

namespace
{
std::vector<std::string> expectedWalk()
{
    std::vector<std::string> walk{"open vertical Tonquil", "hslider Bend Range 48 1 48 1",
                                  "hslider Brightness 1 0 1 1", "open vertical Inputs"};
    for (int string = 1; string <= 6; ++string)
    {
        const auto number = std::to_string(string);
        // 28 events per string box, holding 12 zones: 11 in Analysis plus the box's own gain. With
        // the 4 top-level controls that makes the 76 zones counted below.
        const std::vector<std::string> box{
            "open horizontal In " + number,
            "declare 1=",
            "open horizontal Analysis",
            "hslider Envelope Sensitivity 0.1 0 1 0.01",
            "hslider Pluck Sensitivity 0.78 0 0.97 0.01",
            "declare 0=",
            "declare style=knob",
            "hslider amp smoothing 0.01 0 1 0.001",
            "declare 1=",
            "declare style=numerical",
            "hbargraph Amplitude 0 1",
            "declare style=knob",
            "vslider amp2 speed 0.1 0 1 0.01",
            "declare style=numerical",
            "hbargraph amp2 0 1",
            "declare style=knob",
            "vslider amp3 speed 0.13 0 1 0.01",
            "declare style=numerical",
            "hbargraph amp3 0 1",
            "declare hidden=1",
            "nentry coherence 0 0 1 0.01",
            "declare style=knob",
            "hslider freq smoothing 0.001 0 1 0.001",
            "declare hidden=1",
            "nentry freq 110 20 1200 0.01",
            "close",
            "vslider gain" + number + " 1 0 10 0.01",
            "close",
        };
        // Boxes follow in string order, In 1 to In 6.
        walk.insert(walk.end(), box.begin(), box.end());
    }
    // Closes Inputs, then adds the last two top-level controls and closes the outer Tonquil box.
    const std::vector<std::string> tail{"close", "hslider Low Velocity Cut 10 0 127 1", "hslider Pressure 1 0 1 1",
                                        "close"};
    walk.insert(walk.end(), tail.begin(), tail.end());
    return walk;
}

class ControlTree : public ::testing::Test
{
protected:
    ControlTree()
    {
        // Initialised before the walk, so the zones hold their init values when recorded.
        engine.init(48000);
        engine.buildUserInterface(&recorder);
    }

    mydsp engine;
    RecordingUI recorder;
};

TEST_F(ControlTree, walkVisitsEveryBoxZoneAndDeclarationInOrder)
{
    std::vector<std::string> walk;
    for (const auto& event : recorder.events)
        walk.push_back(event.text);
    EXPECT_EQ(walk, expectedWalk());
}

TEST_F(ControlTree, declarationsNameTheZoneThatFollowsOrTheNextBox)
{
    const auto& events = recorder.events;
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        if (!events[i].isDeclaration)
            continue;
        // Skips the whole run of declarations, so every declaration in a run is checked against
        // the same following event.
        std::size_t next = i + 1;
        while (next < events.size() && events[next].isDeclaration)
            ++next;
        // A declaration must never be the last event.
        ASSERT_LT(next, events.size());
        // A declaration without a zone belongs to a box, so the next event must open one; rfind at
        // position 0 tests for the prefix.
        if (events[i].zone == nullptr)
            EXPECT_EQ(events[next].text.rfind("open ", 0), 0u) << "declaration " << i;
        else
            EXPECT_EQ(events[i].zone, events[next].zone) << "declaration " << i << " before " << events[next].text;
    }
}

TEST_F(ControlTree, seventySixDistinctZonesLieInsideTheEngine)
{
    std::set<float*> zones;
    for (const auto& event : recorder.events)
        if (event.isZone)
            zones.insert(event.zone);
    // 12 per string box times 6, plus 4 at the top level.
    EXPECT_EQ(zones.size(), 76u);
    const auto* begin = reinterpret_cast<const char*>(&engine);
    for (float* zone : zones)
    {
        const auto* address = reinterpret_cast<const char*>(zone);
        // Every zone's address lies within the engine object's own bytes, so the controls are
        // fields of mydsp and not separate storage.
        EXPECT_TRUE(address >= begin && address < begin + sizeof(engine));
    }
}

TEST_F(ControlTree, pathsJoinTheBoxLabelsWithUnderscoresForSpaces)
{
    MapUI paths;
    engine.buildUserInterface(&paths);
    // Also 76, one path per zone, so no two zones share a full path.
    EXPECT_EQ(paths.getFullpathMap().size(), 76u);

    // A sample from every level of the tree, with the spaces in labels turned into underscores.
    const std::string expected[] = {
        "/Tonquil/Bend_Range",
        "/Tonquil/Brightness",
        "/Tonquil/Low_Velocity_Cut",
        "/Tonquil/Pressure",
        "/Tonquil/Inputs/In_4/Analysis/amp2",
        "/Tonquil/Inputs/In_2/gain2",
        "/Tonquil/Inputs/In_3/Analysis/coherence",
        "/Tonquil/Inputs/In_6/Analysis/freq",
        "/Tonquil/Inputs/In_1/Analysis/Envelope_Sensitivity",
        "/Tonquil/Inputs/In_5/Analysis/amp_smoothing",
        "/Tonquil/Inputs/In_6/gain6",
    };
    for (const auto& path : expected)
        EXPECT_EQ(paths.getFullpathMap().count(path), 1u) << path;
}

TEST_F(ControlTree, everyControlHoldsItsInitValueAfterInitialisation)
{
    for (const auto& event : recorder.events)
    {
        // Bargraphs are skipped: they are outputs written by processing, and this fixture runs
        // none.
        if (event.isZone && event.text.rfind("hbargraph", 0) != 0)
        {
            EXPECT_EQ(*event.zone, event.init) << event.text;
        }
    }
}

TEST_F(ControlTree, metadataDeclaresNothing)
{
    struct RecordingMeta : Meta
    {
        // Records only the keys.
        void declare(const char* key, const char*) override { keys.push_back(key); }
        std::vector<std::string> keys;
    } meta;
    engine.metadata(&meta);
    EXPECT_TRUE(meta.keys.empty());
}

TEST(EngineInterface, hasEightInputsAndTwoOutputs)
{
    mydsp engine;
    EXPECT_EQ(engine.getNumInputs(), 8);
    EXPECT_EQ(engine.getNumOutputs(), 2);
}

TEST(EngineInterface, sampleRateIsReportedExactlyAsGiven)
{
    mydsp engine;
    // Includes 1, 0 and a negative rate; each must come back from getSampleRate unchanged.
    for (const int rate : {44100, 48000, 96000, 384000, 1, 0, -5})
    {
        engine.instanceConstants(rate);
        EXPECT_EQ(engine.getSampleRate(), rate);
    }
}

TEST(EngineInterface, cloneTakesNothingFromItsOriginal)
{
    EngineHarness original;
    original.set("/Tonquil/Inputs/In_2/gain2", 7.0f);
    original.set("/Tonquil/Bend_Range", 12.0f);

    // clone returns a new engine, owned here by the unique_ptr.
    const std::unique_ptr<mydsp> clone(original.engine.clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getNumInputs(), 8);
    MapUI clonePaths;
    clone->buildUserInterface(&clonePaths);
    // The clone's controls do not carry the 7 and 12 set on the original.
    EXPECT_NE(clonePaths.getParamValue("/Tonquil/Inputs/In_2/gain2"), 7.0f);
    EXPECT_NE(clonePaths.getParamValue("/Tonquil/Bend_Range"), 12.0f);
    // The zone addresses differ, so the clone has zones of its own.
    EXPECT_NE(clonePaths.getFullpathMap().at("/Tonquil/Bend_Range"),
              original.paths.getFullpathMap().at("/Tonquil/Bend_Range"));

    // clonePaths was built before init and still reads the clone's zones, because MapUI keeps
    // their addresses; after init, gain2 holds its init value of 1.
    clone->init(48000);
    EXPECT_EQ(clonePaths.getParamValue("/Tonquil/Inputs/In_2/gain2"), 1.0f);
}

// What each initialisation call keeps, row by row.
class Initialisation : public ::testing::Test
{
protected:
    // Init values from the walk: 1 for gain3 and 10 for Low Velocity Cut.
    static constexpr const char* kGain = "/Tonquil/Inputs/In_3/gain3";
    static constexpr const char* kCut = "/Tonquil/Low_Velocity_Cut";

    Initialisation()
    {
        // A tone on string 3 leaves a period in its tracker and levels in its bargraphs.
        const auto tone = tonquil::test::sine(48000.0 / 196.0, 48000);
        // 100 blocks of 256 samples, about 0.53 s at 48 kHz. The lambda reads the tone by absolute
        // sample index, block * 256 + i, and only input channel 4 carries it.
        for (int block = 0; block < 100; ++block)
            harness.runBlock(256, [&](int channel, int i)
                             { return channel == 4 ? tone[static_cast<std::size_t>(block * 256 + i)] : 0.0f; });
        harness.set(kGain, 3.0f);
        harness.set(kCut, 50.0f);
        // Taken after the controls are set, as the baseline that each test compares against.
        amplitude = harness.value(analysisPath(3, "Amplitude"));
        freq = harness.freq(3);
    }

    float amplitudeNow() { return harness.value(analysisPath(3, "Amplitude")); }

    EngineHarness harness;
    float amplitude = 0.0f;
    float freq = 0.0f;
};

TEST_F(Initialisation, toneLeftAPeriodAndALevel)
{
    // The tracker reads within 1 Hz of 196 Hz.
    EXPECT_NEAR(freq, 196.0f, 1.0f);
    EXPECT_GT(amplitude, 0.1f);
}

TEST_F(Initialisation, instanceConstantsKeepsControlsLevelsAndThePeriod)
{
    harness.engine.instanceConstants(48000);
    EXPECT_EQ(harness.value(kGain), 3.0f);
    EXPECT_EQ(harness.value(kCut), 50.0f);
    EXPECT_EQ(amplitudeNow(), amplitude);

    // The emptied ring finds no peak, so the old period is published again.
    harness.runBlock(0, [](int, int) { return 0.0f; });
    EXPECT_EQ(harness.freq(3), freq);
}

TEST_F(Initialisation, instanceResetUserInterfaceRestoresControlsButNotBargraphs)
{
    harness.engine.instanceResetUserInterface();
    // gain3 and the cut go back to their init values of 1 and 10.
    EXPECT_EQ(harness.value(kGain), 1.0f);
    EXPECT_EQ(harness.value(kCut), 10.0f);
    for (int string = 1; string <= 6; ++string)
    {
        // freq and coherence are entries rather than bargraphs, so on every string they too return
        // to 110 and 0.
        EXPECT_EQ(harness.freq(string), 110.0f);
        EXPECT_EQ(harness.coherence(string), 0.0f);
    }
    // The Amplitude bargraph is not reset and keeps its value.
    EXPECT_EQ(amplitudeNow(), amplitude);
}

TEST_F(Initialisation, instanceClearKeepsEveryZone)
{
    // No zone changes here: the controls, the published freq and the bargraph all keep their
    // values.
    harness.engine.instanceClear();
    EXPECT_EQ(harness.value(kGain), 3.0f);
    EXPECT_EQ(harness.value(kCut), 50.0f);
    EXPECT_EQ(harness.freq(3), freq);
    EXPECT_EQ(amplitudeNow(), amplitude);
}

TEST_F(Initialisation, initRestoresControlsAndKeepsBargraphs)
{
    // init sets the new rate and restores the controls but, like instanceResetUserInterface,
    // leaves the bargraph alone.
    harness.engine.init(44100);
    EXPECT_EQ(harness.engine.getSampleRate(), 44100);
    EXPECT_EQ(harness.value(kGain), 1.0f);
    EXPECT_EQ(harness.value(kCut), 10.0f);
    EXPECT_EQ(amplitudeNow(), amplitude);
}
} // namespace
