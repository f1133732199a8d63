// In the VST3 plug-in a host hears of zone changes from the plug-in's zone report thread, never from
// JUCE's message thread: on Linux that is a thread of the plug-in's own, which hosts neither know
// nor keep apart from their teardown. After a state load, the next block, played or bypassed,
// retells every value on the audio thread, taking no lock and no memory of its own: the stand-in
// controllers here take none either, where JUCE's real one takes a short lock, rarely contended,
// per value on JUCE's process-wide mutex, which every instance's reports also take.
// And an edit controller that stops listening, as it does in its terminate(), is never called
// again, whatever report or retelling is in flight at that moment.

#include "processor/FaustPlugInAudioProcessor.h"

#include "dsp/ZoneAccess.h"
#include "tests/support/HeapCounter.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/ProcessorZone.h"
#include "tests/support/SavedState.h"
#include "tests/validation/LockCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Processor = FaustPlugInAudioProcessor;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
const std::string bendRange { "/Tonquil/Bend_Range" };
const std::string lowVelocityCut { "/Tonquil/Low_Velocity_Cut" };
constexpr float lowVelocityCutMax = 127.0f;
constexpr float loadedLowVelocityCut = 64.0f;
constexpr float otherLowVelocityCut = 10.0f;

// Set by the thread that plays the blocks, as a host's audio thread.
thread_local bool onTheAudioThread = false;

/** Makes the processors constructed in its scope take JUCE's VST3 wrapper for their maker, as
    the wrapper itself does around the one it makes. */
class MadeByTheVst3Wrapper
{
public:
    MadeByTheVst3Wrapper() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3); }
    ~MadeByTheVst3Wrapper() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined); }

    MadeByTheVst3Wrapper (const MadeByTheVst3Wrapper&) = delete;
    MadeByTheVst3Wrapper& operator= (const MadeByTheVst3Wrapper&) = delete;
};

/** An edit controller as reports meet it: it notes the threads they come on, takes a moment
    over each, as a host's handler may, and notes a report still running once it has left. */
class ListeningController final : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
    {
        if (juce::MessageManager::getInstance()->isThisTheMessageThread())
            cameOnTheMessageThread = true;

        ++reports;

        if (onTheAudioThread)
            ++audioThreadReports;

        std::this_thread::sleep_for (1ms);

        if (left)
            calledAfterLeaving = true;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::atomic<int> reports { 0 };
    std::atomic<int> audioThreadReports { 0 };
    std::atomic<bool> cameOnTheMessageThread { false };
    std::atomic<bool> left { false };
    std::atomic<bool> calledAfterLeaving { false };
};

/** An edit controller that notes the last value it heard for each parameter on the audio thread,
    taking no lock and no memory there. */
class AudioThreadController final : public juce::AudioProcessorListener
{
public:
    static constexpr int maxParameters = 128;

    AudioThreadController()
    {
        for (auto& value : heard)
            value = std::numeric_limits<float>::quiet_NaN();
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (onTheAudioThread && index >= 0 && index < maxParameters)
            heard[static_cast<size_t> (index)] = value;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::array<std::atomic<float>, maxParameters> heard;
};

/** A processor made by the VST3 wrapper and prepared, and what a host plays it blocks with. */
class Vst3Reports : public ::testing::Test
{
protected:
    Vst3Reports()
    {
        processor->prepareToPlay (sampleRate, blockSize);
        midi.ensureSize (midiBytesReserved);
    }

    /** A saved state whose "Low Velocity Cut" is value; the processor's own stays as it was. */
    juce::MemoryBlock stateWithLowVelocityCut (float value)
    {
        auto& cut = tonquil::test::zoneOf (*processor, lowVelocityCut);
        const auto before = tonquil::loadZone (cut);
        tonquil::storeZone (cut, value);
        auto state = tonquil::test::savedState (*processor);
        tonquil::storeZone (cut, before);
        return state;
    }

    /** One block of silence, played or bypassed as the host's audio thread does. */
    void playBlock (bool bypassed = false)
    {
        onTheAudioThread = true;
        block.clear();
        midi.clear();

        if (bypassed)
            processor->processBlockBypassed (block, midi);
        else
            processor->processBlock (block, midi);

        onTheAudioThread = false;
    }

    int parameterIndex (const juce::String& path) const
    {
        for (auto* parameter : processor->getParameters())
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter); withId != nullptr && withId->paramID == path)
                return parameter->getParameterIndex();

        ADD_FAILURE() << "no parameter " << path;
        return -1;
    }

    // Far more than a block's conversion can add.
    static constexpr int midiBytesReserved = 4096;

    MadeByTheVst3Wrapper madeByTheWrapper;
    const std::unique_ptr<Processor> processor = std::make_unique<Processor>();
    juce::AudioBuffer<float> block { processor->getTotalNumInputChannels(), blockSize };
    juce::MidiBuffer midi;
};

TEST_F (Vst3Reports, reachTheHostFromTheReportThreadWhileTheDisplayTicks)
{
    ListeningController controller;
    processor->addListener (&controller);

    // The message loop runs the display ticks meanwhile.
    tonquil::storeZone (tonquil::test::zoneOf (*processor, bendRange), 12.0f);
    EXPECT_TRUE (tonquil::test::runMessageLoopUntil ([&] {
        return controller.reports > 0
            && std::abs (processor->getParameters()[0]->getValue() - (12.0f - 1.0f) / (48.0f - 1.0f)) < 1.0e-6f;
    }));

    processor->removeListener (&controller);
    EXPECT_FALSE (controller.cameOnTheMessageThread);
}

class Vst3ReportsAfterALoad : public Vst3Reports, public ::testing::WithParamInterface<bool>
{
};

// A host that has been playing loads a state: the next block its audio thread plays, or bypasses,
// tells the controller the loaded values.
TEST_P (Vst3ReportsAfterALoad, retellTheLoadedStateWithTheNextBlockTakingNoLockAndNoMemoryOfTheirOwn)
{
    const auto bypassed = GetParam();
    AudioThreadController controller;
    processor->addListener (&controller);
    playBlock (bypassed);
    tonquil::test::loadState (*processor, stateWithLowVelocityCut (loadedLowVelocityCut));

    std::size_t locks = 0;
    std::size_t allocations = 0;
    std::thread audio ([&]
    {
        const tonquil::test::ScopedHeapCounter heapCounter;
        const tonquil::test::ScopedLockCounter lockCounter;
        playBlock (bypassed);
        allocations = heapCounter.getCount();
        locks = lockCounter.getCount();
    });
    audio.join();
    processor->removeListener (&controller);

    EXPECT_EQ (locks, 0u);
    EXPECT_EQ (allocations, 0u);
    const auto cutIndex = static_cast<size_t> (parameterIndex (lowVelocityCut));
    ASSERT_LT (cutIndex, controller.heard.size());
    EXPECT_FLOAT_EQ (controller.heard[cutIndex], loadedLowVelocityCut / lowVelocityCutMax);
}

INSTANTIATE_TEST_SUITE_P (Blocks, Vst3ReportsAfterALoad, ::testing::Bool(),
                          [] (const auto& info) { return std::string (info.param ? "Bypassed" : "Played"); });

/** Where the reports come from while controllers come and go. */
struct ReportSource
{
    const char* name;
    bool audioThreadRetells;
};

void PrintTo (const ReportSource& source, std::ostream* out) { *out << source.name; }

class Vst3ReportsWhileControllersComeAndGo : public Vst3Reports, public ::testing::WithParamInterface<ReportSource>
{
};

TEST_P (Vst3ReportsWhileControllersComeAndGo, neverCallAControllerThatHasLeft)
{
    constexpr int controllersComeAndGo = 20;
    const auto retells = GetParam().audioThreadRetells;
    const auto states = std::array { stateWithLowVelocityCut (loadedLowVelocityCut), stateWithLowVelocityCut (otherLowVelocityCut) };

    // As a playing engine does, something changes at every sync; or a host loads states while its
    // audio thread plays on.
    std::atomic<bool> playing { true };
    std::thread engine ([&]
    {
        auto& zone = tonquil::test::zoneOf (*processor, bendRange);
        size_t loads = 0;

        for (float value = 1.0f; playing; value = value < 48.0f ? value + 1.0f : 1.0f)
        {
            tonquil::storeZone (zone, value);

            if (retells)
            {
                tonquil::test::loadState (*processor, states[loads++ % states.size()]);
                playBlock();
            }

            std::this_thread::sleep_for (1ms);
        }
    });

    for (int cycle = 0; cycle < controllersComeAndGo; ++cycle)
    {
        auto controller = std::make_unique<ListeningController>();
        processor->addListener (controller.get());

        // Leaves while a report is under way.
        const auto reportUnderWay = [&] { return (retells ? controller->audioThreadReports.load() : controller->reports.load()) > 0; };
        for (auto waited = 0ms; ! reportUnderWay() && waited < 2s; waited += 1ms)
            std::this_thread::sleep_for (1ms);

        ASSERT_TRUE (reportUnderWay()) << "cycle " << cycle;
        processor->removeListener (controller.get());
        controller->left = true;
        std::this_thread::sleep_for (5ms);
        EXPECT_FALSE (controller->calledAfterLeaving) << "cycle " << cycle;
    }

    playing = false;
    engine.join();
}

INSTANTIATE_TEST_SUITE_P (Sources, Vst3ReportsWhileControllersComeAndGo,
                          ::testing::Values (ReportSource { "TheReportThread", false }, ReportSource { "TheAudioThreadAfterALoad", true }),
                          [] (const auto& info) { return std::string (info.param.name); });
}
