// In the VST3 plug-in a host hears of zone changes from the plug-in's zone report thread, never from
// JUCE's message thread: on Linux that is a thread of the plug-in's own, which hosts neither know
// nor keep apart from their teardown. And an edit controller that stops listening, as it does in
// its terminate(), is never called again, whatever report is in flight at that moment.

#include "processor/FaustPlugInAudioProcessor.h"

#include "dsp/ZoneAccess.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/ProcessorZone.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Processor = FaustPlugInAudioProcessor;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
const std::string bendRange { "/Tonquil/Bend_Range" };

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
        std::this_thread::sleep_for (1ms);

        if (left)
            calledAfterLeaving = true;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::atomic<int> reports { 0 };
    std::atomic<bool> cameOnTheMessageThread { false };
    std::atomic<bool> left { false };
    std::atomic<bool> calledAfterLeaving { false };
};

/** A processor made by the VST3 wrapper and prepared, with a listening controller. */
class Vst3Reports : public ::testing::Test
{
protected:
    Vst3Reports() { processor->prepareToPlay (sampleRate, blockSize); }

    MadeByTheVst3Wrapper madeByTheWrapper;
    const std::unique_ptr<Processor> processor = std::make_unique<Processor>();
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

TEST_F (Vst3Reports, neverCallAControllerThatHasLeft)
{
    constexpr int controllersComeAndGo = 20;

    // As a playing engine does, something changes at every sync.
    std::atomic<bool> playing { true };
    std::thread engine ([&]
    {
        auto& zone = tonquil::test::zoneOf (*processor, bendRange);

        for (float value = 1.0f; playing; value = value < 48.0f ? value + 1.0f : 1.0f)
        {
            tonquil::storeZone (zone, value);
            std::this_thread::sleep_for (1ms);
        }
    });

    for (int cycle = 0; cycle < controllersComeAndGo; ++cycle)
    {
        auto controller = std::make_unique<ListeningController>();
        processor->addListener (controller.get());

        // Leaves while a report is under way.
        const auto reportUnderWay = [&] { return controller->reports > 0; };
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
}
