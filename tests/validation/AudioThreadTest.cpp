// The audio thread allocates nothing and locks nothing, from the first block on: prepareToPlay
// fits the engine to the bus layout, so every block runs on what is already there. Counted on
// the processing thread only, over every block of a played take, with a host parameter change
// applied on that thread before each block as wrappers do with automation, and the host's bypass
// switched on and off as the take plays.

#include "tests/support/HeapCounter.h"
#include "tests/validation/LockCounter.h"
#include "tests/validation/HostSignal.h"
#include "tests/validation/HostedProcessor.h"

#include <gtest/gtest.h>

#include <thread>
#include <tuple>

namespace
{
using namespace tonquil::test;

constexpr double sampleRate = 48000.0;
constexpr int preparedBlockSize = 256;
constexpr double secondsPlayed = 1.0;
constexpr int minimumBlocks = 8;
constexpr int blocksBetweenBypassSwitches = 3;

struct SentBlock
{
    const char* name;
    int frames;
};

void PrintTo (const SentBlock& sent, std::ostream* stream) { *stream << sent.name; }

const SentBlock sentBlocks[] {
    { "AsPrepared", preparedBlockSize },
    { "LargerThanPrepared", 2 * 4096 + 1 },
};

using AudioThreadCase = std::tuple<HostLayout, SentBlock>;

class AudioThread : public ::testing::TestWithParam<AudioThreadCase>
{
};

TEST_P (AudioThread, allocatesAndLocksNothingFromTheFirstBlockOn)
{
    const auto& [layout, sentBlock] = GetParam();
    HostedProcessor processor (layout, sampleRate, preparedBlockSize);
    const auto numBlocks = juce::jmax (minimumBlocks, static_cast<int> (secondsPlayed * sampleRate) / sentBlock.frames);
    HostSignal signal (sampleRate, numBlocks * sentBlock.frames / sampleRate);
    const auto& parameters = processor.get().getParameters();
    juce::AudioBuffer<float> block (layout.bufferChannels(), sentBlock.frames);
    std::size_t allocations = 0;
    std::size_t locks = 0;

    std::thread audio ([&]
    {
        const ScopedHeapCounter heapCounter;
        const ScopedLockCounter lockCounter;

        for (int n = 0; n < numBlocks; ++n)
        {
            // Wrappers apply host automation on the audio thread, just before the block.
            const auto parameterIndex = n % parameters.size();
            parameters[parameterIndex]->setValue (static_cast<float> (n % 10) / 10.0f);

            signal.fill (block);

            if ((n / blocksBetweenBypassSwitches) % 2 == 0)
                processor.process (block);
            else
                processor.processBypassed (block);
        }

        allocations = heapCounter.getCount();
        locks = lockCounter.getCount();
    });

    audio.join();
    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (locks, 0u);
}

std::string caseName (const ::testing::TestParamInfo<AudioThreadCase>& info)
{
    const auto& [layout, sentBlock] = info.param;
    return layout.name + "_" + sentBlock.name;
}

INSTANTIATE_TEST_SUITE_P (BothLayouts,
                          AudioThread,
                          ::testing::Combine (::testing::Values (pluginLayout, standaloneLayout),
                                              ::testing::ValuesIn (sentBlocks)),
                          caseName);
}
