// Hosts and editors set parameters from any thread while the audio thread runs: several threads
// set random values through every parameter, the message thread runs the processor's display
// ticks, and the audio thread keeps processing. The blocks stay exact on the pass-through
// channels and clean on the outputs, and every parameter ends up with a value in its range.

#include "tests/validation/HostSignal.h"
#include "tests/validation/HostedProcessor.h"
#include "tests/validation/SampleChecks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

namespace
{
using namespace tonquil::test;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int numSettingThreads = 4;
constexpr int roundsPerThread = 2000;
constexpr int messageLoopSliceMs = 1;

/** Sets random values on every parameter whose index falls to this thread, round after round,
    half of them the way a host does (setValueNotifyingHost), half the way a wrapper applies
    host automation (setValue). */
void setRandomValues (const juce::Array<juce::AudioProcessorParameter*>& parameters, int threadIndex)
{
    std::mt19937 random (static_cast<std::uint32_t> (threadIndex + 1));
    std::uniform_real_distribution<float> normalised (0.0f, 1.0f);

    for (int round = 0; round < roundsPerThread; ++round)
        for (int i = threadIndex; i < parameters.size(); i += numSettingThreads)
        {
            if ((round + i) % 2 == 0)
                parameters[i]->setValueNotifyingHost (normalised (random));
            else
                parameters[i]->setValue (normalised (random));
        }
}

TEST (ConcurrentParameters, randomValuesFromSeveralThreadsWhileProcessing)
{
    HostedProcessor processor (pluginLayout, sampleRate, blockSize);
    const auto& parameters = processor.get().getParameters();
    ASSERT_GT (parameters.size(), 0);

    std::atomic<bool> settingDone { false };
    std::atomic<int> blocksProcessed { 0 };
    std::atomic<int> passThroughFaults { 0 };
    std::atomic<int> uncleanBlocks { 0 };

    std::thread audio ([&]
    {
        HostSignal signal (sampleRate);
        juce::AudioBuffer<float> sent (pluginLayout.bufferChannels(), blockSize);
        juce::AudioBuffer<float> block (pluginLayout.bufferChannels(), blockSize);

        // At least a few blocks even if the setters are quick, then until they are done.
        while (! settingDone.load() || blocksProcessed.load() < 8)
        {
            signal.fill (sent);
            block.makeCopyOf (sent, true);
            processor.process (block);

            for (int channel = 0; channel < HostSignal::passThroughChannels; ++channel)
                if (! channelPassedUnchanged (sent, block, channel))
                    ++passThroughFaults;

            if (findUncleanSample (block, HostLayout::outputChannels).has_value())
                ++uncleanBlocks;

            ++blocksProcessed;
        }
    });

    std::vector<std::thread> setters;

    for (int t = 0; t < numSettingThreads; ++t)
        setters.emplace_back (setRandomValues, std::cref (parameters), t);

    std::atomic<int> settersRunning { numSettingThreads };
    std::thread joiner ([&]
    {
        for (auto& setter : setters)
        {
            setter.join();
            --settersRunning;
        }
    });

    // Meanwhile the message thread runs display ticks and delivers what was posted to it, as
    // in a host; ticks are called directly so that they come however fast the setters are.
    while (settersRunning.load() > 0)
    {
        processor.get().timerCallback();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (messageLoopSliceMs);
    }

    joiner.join();
    settingDone = true;
    audio.join();

    EXPECT_EQ (passThroughFaults.load(), 0);
    EXPECT_EQ (uncleanBlocks.load(), 0);
    EXPECT_GE (blocksProcessed.load(), 8);

    for (auto* parameter : parameters)
    {
        const auto value = parameter->getValue();
        EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << parameter->getName (64) << " at " << value;
    }
}
}
