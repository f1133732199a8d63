// A Linux host makes, sets up, activates, plays and releases instances on its own threads, while
// the plug-in runs threads of its own for every live instance. Here the test's thread is that
// host, through the raw factory: each instance is an audio component and its edit controller,
// connected as hosts connect them, with a component handler that notes which thread calls it.
// The plug-in hands what it reports to the host in its process calls, among the output parameter
// changes, and its MIDI among the output events; the host hears nothing from a thread it does not
// know.

#include "BuiltPlugin.h"
#include "ComponentHandlerStandIn.h"
#include "HostAudioBlock.h"
#include "LiveInstancePair.h"
#include "Vst3Module.h"
#include "Vst3ParameterId.h"
#include "tests/support/AnalysisPath.h"
#include "tools/synth/StandardTuning.h"

#include <public.sdk/source/common/memorystream.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace
{
using namespace Steinberg;
using ReleaseOrder = LiveInstancePair::ReleaseOrder;
using Arrangements = LiveInstancePair::Arrangements;
using Clock = std::chrono::steady_clock;

constexpr size_t numAlive = 16;
constexpr int maxCycles = 2000;
constexpr auto churnDuration = std::chrono::seconds (4);
constexpr auto reportWait = std::chrono::seconds (2);

const std::vector<int> allStrings { 1, 2, 3, 4, 5, 6 };
const std::vector<int> firstString { 1 };
const std::vector<int> noStrings {};

constexpr double lowVelocityCutMax = 127.0;
constexpr double changedLowVelocityCut = 64.0 / lowVelocityCutMax;
// The control moves in steps of 0.01.
constexpr double lowVelocityCutTolerance = 0.01 / lowVelocityCutMax;

using tonquil::synth::kNumStrings;

Vst::ParamID amplitudeOfString (int stringNumber)
{
    return vst3ParameterId (tonquil::test::analysisPath (stringNumber, "Amplitude"));
}

const Vst::ParamID string1Amplitude = amplitudeOfString (1);
const Vst::ParamID lowVelocityCut = vst3ParameterId ("/Tonquil/Low_Velocity_Cut");
const Vst::ParamID pressure = vst3ParameterId ("/Tonquil/Pressure");

constexpr Vst::ParamValue switchOff = 0.0;
// A host may leave a switch halfway; the plug-in's display tick then snaps it on and reports that.
constexpr Vst::ParamValue switchHalfway = 0.5;
// Past a display tick and the report of what it did, both every 40 ms.
constexpr auto pastATickAndAReport = std::chrono::milliseconds (200);
// Past a few reports, at one block per block's duration.
constexpr int blocksAfterLoad = 30;

/** The built plug-in's factory and one component handler, both owned by the test's thread. */
class RawFactoryPair : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (module.factory(), nullptr);
        ASSERT_EQ (module.factory()->getClassInfo (0, &audioComponent), kResultOk);
    }

    // Every test's pairs are gone by now, whatever it asserted, so this sees every call the host had.
    void TearDown() override
    {
        EXPECT_EQ (handler->foreignThreadCalls(), 0)
            << "first from a foreign thread: " << handler->firstForeignCall() << "; performEdit calls: " << handler->performedEdits();
        RecordProperty ("foreignThreadCalls", handler->foreignThreadCalls());
        RecordProperty ("performEditCalls", handler->performedEdits());
    }

    std::unique_ptr<LiveInstancePair> makePair (ReleaseOrder order = ReleaseOrder::componentFirst,
                                                Arrangements arrangements = Arrangements::keptFromPlugin)
    {
        return std::make_unique<LiveInstancePair> (*module.factory(), audioComponent.cid, *handler, order, arrangements);
    }

    /** Plays blocks at a host's pace until the host has heard enough after one of them, for a
        bounded while or until a process call fails. */
    template <typename HeardEnough>
    static void playUntil (LiveInstancePair& pair, HostAudioBlock& block, HeardEnough&& heardEnough)
    {
        const auto deadline = Clock::now() + reportWait;

        while (Clock::now() < deadline && pair.process (block.next()) == kResultOk && ! heardEnough())
        {
            // A host's audio thread calls once per block.
            std::this_thread::sleep_for (HostAudioBlock::duration);
        }
    }

    /** Plays blocks until the host has heard of that parameter from a process call, for a bounded
        while; returns the value it last heard, if any. */
    static std::optional<Vst::ParamValue> playUntilReported (LiveInstancePair& pair, HostAudioBlock& block, Vst::ParamID id,
                                                             bool (*heardEnough) (Vst::ParamValue))
    {
        std::optional<Vst::ParamValue> heard;

        playUntil (pair, block, [&]
        {
            if (const auto reported = block.outputChanges().lastValue (id))
                heard = reported;

            return heard.has_value() && heardEnough (*heard);
        });

        return heard;
    }

    /** The source pair's state, as a host saves it with a project. */
    static IPtr<MemoryStream> saveState (LiveInstancePair& source)
    {
        const IPtr<MemoryStream> state = owned (new MemoryStream);
        EXPECT_EQ (source.component().getState (state), kResultOk);
        return state;
    }

    /** As a host that opens a project: the component gets its state, then the controller the same
        stream, and the host reads the parameters back from the controller at once. */
    static void loadState (LiveInstancePair& target, MemoryStream& state)
    {
        ASSERT_EQ (state.seek (0, IBStream::kIBSeekSet, nullptr), kResultOk);
        ASSERT_EQ (target.component().setState (&state), kResultOk);
        ASSERT_EQ (state.seek (0, IBStream::kIBSeekSet, nullptr), kResultOk);
        // JUCE's controller loads the values, then answers with the SDK base class's kNotImplemented.
        target.controller().setComponentState (&state);
    }

    Vst3Module module { builtPlugin::libraryPath };
    PClassInfo audioComponent;
    const IPtr<ComponentHandlerStandIn> handler = owned (new ComponentHandlerStandIn);
};

class RawFactoryInstances : public RawFactoryPair, public ::testing::WithParamInterface<ReleaseOrder>
{
};

// As while a host loads a large project: many pairs play while further ones come and go, and an
// older one is activated again.
TEST_P (RawFactoryInstances, PairsComeAndGoOnTheHostThreadBesideManyLiveOnes)
{
    HostAudioBlock block { allStrings };
    std::deque<std::unique_ptr<LiveInstancePair>> alive;
    const auto deadline = Clock::now() + churnDuration;
    int cycles = 0;
    int reports = 0;

    for (; cycles < maxCycles && Clock::now() < deadline; ++cycles)
    {
        alive.push_back (makePair (GetParam()));
        ASSERT_TRUE (alive.back()->isActive()) << "cycle " << cycles;
        ASSERT_TRUE (alive[static_cast<size_t> (cycles) % alive.size()]->reactivate()) << "cycle " << cycles;

        if (alive.size() > numAlive)
            alive.pop_front();

        for (auto& pair : alive)
        {
            ASSERT_EQ (pair->process (block.next()), kResultOk) << "cycle " << cycles;
            reports += block.outputChanges().getParameterCount();
        }
    }

    alive.clear();
    RecordProperty ("cycles", cycles);
    RecordProperty ("reportedChanges", reports);
}

INSTANTIATE_TEST_SUITE_P (ReleaseOrders, RawFactoryInstances,
                          ::testing::Values (ReleaseOrder::componentFirst, ReleaseOrder::controllerFirst),
                          [] (const auto& info) { return info.param == ReleaseOrder::componentFirst ? "ComponentFirst" : "ControllerFirst"; });

TEST_F (RawFactoryPair, AnalysisReachesTheHostAmongOutputParameterChanges)
{
    const auto pair = makePair();
    ASSERT_TRUE (pair->isActive());
    HostAudioBlock block { firstString };

    const auto amplitude = playUntilReported (*pair, block, string1Amplitude, [] (Vst::ParamValue value) { return value > 0.0; });

    ASSERT_TRUE (amplitude.has_value()) << "no process call reported string 1's amplitude";
    EXPECT_GT (*amplitude, 0.0);
}

TEST_F (RawFactoryPair, LoadedStateReachesTheEditControllerAtOnce)
{
    const auto source = makePair();
    const auto target = makePair();
    ASSERT_TRUE (source->isActive());
    ASSERT_TRUE (target->isActive());

    // Not playing, so JUCE's controller sets the processor's parameter straight away.
    ASSERT_EQ (source->controller().setParamNormalized (lowVelocityCut, changedLowVelocityCut), kResultOk);
    const auto state = saveState (*source);
    loadState (*target, *state);
    EXPECT_NEAR (target->controller().getParamNormalized (lowVelocityCut), changedLowVelocityCut, lowVelocityCutTolerance);

    HostAudioBlock silence { noStrings };
    const auto reported = playUntilReported (*target, silence, lowVelocityCut,
                                             [] (Vst::ParamValue value) { return std::abs (value - changedLowVelocityCut) <= lowVelocityCutTolerance; });
    ASSERT_TRUE (reported.has_value()) << "no process call reported the loaded value";
    EXPECT_NEAR (*reported, changedLowVelocityCut, lowVelocityCutTolerance);
}

/** What the target instance went through before a host loaded a project into it. */
struct BeforeTheLoad
{
    const char* name;
    bool switchLeftHalfway;
};

void PrintTo (const BeforeTheLoad& before, std::ostream* out) { *out << before.name; }

const BeforeTheLoad beforeTheLoad[] {
    { "IdledPastAReport", false },
    { "ReportedASnappedSwitch", true },
};

class RawFactoryLoad : public RawFactoryPair, public ::testing::WithParamInterface<BeforeTheLoad>
{
};

// Whatever the plug-in reported before a load, a host that plays on with its transport standing
// still hears the loaded values from the first block after the load on, and nothing older.
TEST_P (RawFactoryLoad, OutputChangesAfterALoadCarryTheLoadedValues)
{
    const auto source = makePair();
    const auto target = makePair();
    ASSERT_TRUE (source->isActive());
    ASSERT_TRUE (target->isActive());

    ASSERT_EQ (source->controller().setParamNormalized (lowVelocityCut, changedLowVelocityCut), kResultOk);
    ASSERT_EQ (source->controller().setParamNormalized (pressure, switchOff), kResultOk);
    const auto state = saveState (*source);

    if (GetParam().switchLeftHalfway)
    {
        ASSERT_EQ (target->controller().setParamNormalized (pressure, switchHalfway), kResultOk);
    }

    std::this_thread::sleep_for (pastATickAndAReport);
    loadState (*target, *state);

    HostAudioBlock silence { noStrings };

    for (int block = 0; block < blocksAfterLoad; ++block)
    {
        ASSERT_EQ (target->process (silence.next()), kResultOk);
        const auto heardCut = silence.outputChanges().lastValue (lowVelocityCut);
        const auto heardPressure = silence.outputChanges().lastValue (pressure);

        if (block == 0)
        {
            ASSERT_TRUE (heardCut.has_value()) << "the first block after the load did not report \"Low Velocity Cut\"";
            ASSERT_TRUE (heardPressure.has_value()) << "the first block after the load did not report \"Pressure\"";
        }

        EXPECT_NEAR (heardCut.value_or (changedLowVelocityCut), changedLowVelocityCut, lowVelocityCutTolerance) << "block " << block;
        EXPECT_EQ (heardPressure.value_or (switchOff), switchOff) << "block " << block;

        std::this_thread::sleep_for (HostAudioBlock::duration);
    }
}

INSTANTIATE_TEST_SUITE_P (WhatCameBefore, RawFactoryLoad, ::testing::ValuesIn (beforeTheLoad),
                          [] (const auto& info) { return std::string (info.param.name); });

/** A string and the MIDI channel that carries its messages: 8 minus its number. */
struct StringChannel
{
    int stringNumber;
    int midiChannel;
};

void PrintTo (const StringChannel& row, std::ostream* os) { *os << "string " << row.stringNumber << " on channel " << row.midiChannel; }

constexpr StringChannel stringChannels[] { { 1, 7 }, { 2, 6 }, { 3, 5 }, { 4, 4 }, { 5, 3 }, { 6, 2 } };

// VST3 counts an event bus's channels from 0, MIDI from 1.
int midiChannelOf (const Vst::NoteOnEvent& noteOn) { return noteOn.channel + 1; }

// A note-on of velocity 0 ends a note.
bool isNoteOn (const Vst::Event& event) { return event.type == Vst::Event::kNoteOnEvent && event.noteOn.velocity > 0.0f; }

class RawFactoryStringInputs : public RawFactoryPair, public ::testing::WithParamInterface<std::tuple<StringChannel, Arrangements>>
{
};

// A host that feeds its channels to the plug-in's inputs by position reaches each string on the
// same input, whether it keeps the plug-in's speaker arrangements or sets them itself.
TEST_P (RawFactoryStringInputs, PluckOnAStringsHostInputReachesThatStringAlone)
{
    const auto& [plucked, arrangements] = GetParam();
    const auto pair = makePair (ReleaseOrder::componentFirst, arrangements);
    ASSERT_TRUE (pair->isActive());
    HostAudioBlock block { std::vector<int> { plucked.stringNumber } };

    const auto pluckedIndex = static_cast<size_t> (plucked.stringNumber - 1);
    const auto openNote = tonquil::synth::noteAtFret (plucked.stringNumber, 0);
    const auto startsTheOpenNote = [&] (const Vst::NoteOnEvent& noteOn)
    { return midiChannelOf (noteOn) == plucked.midiChannel && noteOn.pitch == openNote; };

    std::array<Vst::ParamValue, kNumStrings> loudestAmplitude {};
    std::vector<Vst::NoteOnEvent> noteOns;

    playUntil (*pair, block, [&]
    {
        for (int stringNumber = 1; stringNumber <= kNumStrings; ++stringNumber)
            if (const auto amplitude = block.outputChanges().lastValue (amplitudeOfString (stringNumber)))
            {
                auto& loudest = loudestAmplitude[static_cast<size_t> (stringNumber - 1)];
                loudest = std::max (loudest, *amplitude);
            }

        for (const auto& event : block.outputEvents().added())
            if (isNoteOn (event))
                noteOns.push_back (event.noteOn);

        return loudestAmplitude[pluckedIndex] > 0.0 && std::any_of (noteOns.begin(), noteOns.end(), startsTheOpenNote);
    });

    for (int stringNumber = 1; stringNumber <= kNumStrings; ++stringNumber)
    {
        const auto loudest = loudestAmplitude[static_cast<size_t> (stringNumber - 1)];

        if (stringNumber == plucked.stringNumber)
            EXPECT_GT (loudest, 0.0) << "string " << stringNumber << "'s amplitude never rose";
        else
            EXPECT_EQ (loudest, 0.0) << "string " << stringNumber << " answered a pluck of string " << plucked.stringNumber;
    }

    EXPECT_TRUE (std::any_of (noteOns.begin(), noteOns.end(), startsTheOpenNote)) << "no note-on of note " << openNote;

    for (const auto& noteOn : noteOns)
        EXPECT_EQ (midiChannelOf (noteOn), plucked.midiChannel) << "note " << noteOn.pitch;
}

std::string stringInputCaseName (const ::testing::TestParamInfo<RawFactoryStringInputs::ParamType>& info)
{
    const auto& [row, arrangements] = info.param;
    const auto string = std::to_string (row.stringNumber);
    const auto input = std::to_string (HostAudioBlock::inputOfString (row.stringNumber));
    return "String" + string + "OnHostInput" + input
           + (arrangements == Arrangements::keptFromPlugin ? "_ArrangementKeptFromPlugin" : "_ArrangementSetByHost");
}

INSTANTIATE_TEST_SUITE_P (StringsAndArrangements, RawFactoryStringInputs,
                          ::testing::Combine (::testing::ValuesIn (stringChannels),
                                              ::testing::Values (Arrangements::keptFromPlugin, Arrangements::setByHost)),
                          stringInputCaseName);

/** The parameter that the controller flags as the bypass, as a host finds it. */
std::optional<Vst::ParamID> bypassParameter (Vst::IEditController& controller)
{
    for (int32 index = 0; index < controller.getParameterCount(); ++index)
    {
        Vst::ParameterInfo info {};

        if (controller.getParameterInfo (index, info) == kResultOk && (info.flags & Vst::ParameterInfo::kIsBypass) != 0)
            return info.id;
    }

    return std::nullopt;
}

constexpr Vst::ParamValue bypassOn = 1.0;
constexpr Vst::ParamValue bypassOff = 0.0;

/** The note-ons and note-offs among a block's events. */
std::vector<Vst::Event> noteEventsOf (const EventListStandIn& events)
{
    std::vector<Vst::Event> notes;

    for (const auto& event : events.added())
        if (event.type == Vst::Event::kNoteOnEvent || event.type == Vst::Event::kNoteOffEvent)
            notes.push_back (event);

    return notes;
}

constexpr double forever = std::numeric_limits<double>::infinity();
constexpr HostAudioBlock::Ringing steadily { forever, forever };

constexpr HostAudioBlock::Ringing decayingOver (double seconds) { return { seconds, forever }; }

/** A string whose note sounds when the host bypasses the plug-in, how it rings on, how long the
    host bypasses it, the bypassed block in which it is plucked again, if any, and how long it
    rings on unplucked once the bypass is lifted. */
struct RingingThroughABypass
{
    const char* name;
    int stringNumber;
    HostAudioBlock::Ringing ringing;
    int bypassedBlocks;
    std::optional<int> pluckedInBypassedBlock;
    int unpluckedBlocksAfter;
};

void PrintTo (const RingingThroughABypass& row, std::ostream* os) { *os << row.name; }

// Long enough for a string plucked on through the bypass to have started further notes if it were
// heard, and, after the bypass, for a note to start where the analysis would take up a stale state.
constexpr int longBypass = 200;
constexpr int ringingOnAfterTheBypass = 150;

const RingingThroughABypass ringingThroughABypass[] {
    { "String1_PluckedAgainAndAgain", 1, HostAudioBlock::repeatedPlucks, longBypass, std::nullopt, 0 },
    { "String1_DecayingOver300ms_For100Blocks", 1, decayingOver (0.3), 100, std::nullopt, ringingOnAfterTheBypass },
    { "String4_DecayingOver1s_For20Blocks", 4, decayingOver (1.0), 20, std::nullopt, ringingOnAfterTheBypass },
    { "String5_Steady_For20Blocks", 5, steadily, 20, std::nullopt, ringingOnAfterTheBypass },
    { "String6_Steady_For5Blocks", 6, steadily, 5, std::nullopt, ringingOnAfterTheBypass },
    { "String6_DecayingOver1s_For40Blocks_PluckedAgainInThe20th", 6, decayingOver (1.0), 40, 20, ringingOnAfterTheBypass },
};

class RawFactoryBypass : public RawFactoryPair, public ::testing::WithParamInterface<RingingThroughABypass>
{
};

// A host bypasses the plug-in through its controller while a string's note sounds and the string
// rings on: the synthesizer hears that note end in the first bypassed block and nothing else of
// notes while bypassed. Once the bypass is lifted, the string as it rings on starts nothing; its
// next pluck starts a new note.
TEST_P (RawFactoryBypass, EndsTheSoundingNoteAndOnlyAPluckAfterItStartsTheNext)
{
    const auto& row = GetParam();
    const auto pair = makePair();
    ASSERT_TRUE (pair->isActive());
    const auto bypass = bypassParameter (pair->controller());
    ASSERT_TRUE (bypass.has_value()) << "no parameter is flagged as the bypass";

    const auto channel = stringChannels[static_cast<size_t> (row.stringNumber - 1)].midiChannel;
    const std::vector<int> plucked { row.stringNumber };
    HostAudioBlock ringing { plucked, row.ringing };
    std::optional<Vst::NoteOnEvent> sounding;

    playUntil (*pair, ringing, [&]
    {
        for (const auto& event : noteEventsOf (ringing.outputEvents()))
            if (isNoteOn (event))
                sounding = event.noteOn;

        return sounding.has_value();
    });
    ASSERT_TRUE (sounding.has_value()) << "string " << row.stringNumber << " never started a note";
    ASSERT_EQ (midiChannelOf (*sounding), channel);

    ASSERT_EQ (pair->controller().setParamNormalized (*bypass, bypassOn), kResultOk);

    for (int block = 0; block < row.bypassedBlocks; ++block)
    {
        if (block == row.pluckedInBypassedBlock)
            ringing.pluck();

        ASSERT_EQ (pair->process (ringing.next()), kResultOk);
        const auto notes = noteEventsOf (ringing.outputEvents());

        if (block > 0)
        {
            EXPECT_TRUE (notes.empty()) << notes.size() << " note events in bypassed block " << block;
            continue;
        }

        ASSERT_EQ (notes.size(), 1u) << "note events in the first bypassed block";
        EXPECT_EQ (notes.front().type, Vst::Event::kNoteOffEvent);
        EXPECT_EQ (notes.front().noteOff.channel + 1, channel);
        EXPECT_EQ (notes.front().noteOff.pitch, sounding->pitch);
    }

    ASSERT_EQ (pair->controller().setParamNormalized (*bypass, bypassOff), kResultOk);

    for (int block = 0; block < row.unpluckedBlocksAfter; ++block)
    {
        ASSERT_EQ (pair->process (ringing.next()), kResultOk);
        const auto notes = noteEventsOf (ringing.outputEvents());
        EXPECT_TRUE (notes.empty()) << notes.size() << " note events in block " << block << " after the bypass, first "
                                    << (isNoteOn (notes.front()) ? "a note-on" : "a note end");
    }

    HostAudioBlock nextPluck { plucked };
    std::vector<Vst::Event> notesAfter;

    playUntil (*pair, nextPluck, [&]
    {
        for (const auto& event : noteEventsOf (nextPluck.outputEvents()))
            notesAfter.push_back (event);

        return std::any_of (notesAfter.begin(), notesAfter.end(), isNoteOn);
    });

    ASSERT_FALSE (notesAfter.empty()) << "the pluck after the bypass started no note";
    EXPECT_TRUE (isNoteOn (notesAfter.front())) << "a note event came before the new note-on";
    EXPECT_EQ (midiChannelOf (notesAfter.front().noteOn), channel);
}

INSTANTIATE_TEST_SUITE_P (StringsRingingThroughABypass, RawFactoryBypass, ::testing::ValuesIn (ringingThroughABypass),
                          [] (const auto& info) { return std::string (info.param.name); });
}
