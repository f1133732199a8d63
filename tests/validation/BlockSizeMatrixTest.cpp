// Every rate and block size a strict validator tries, in both bus layouts: the pass-through
// channels come out bit for bit, nothing non-finite or subnormal reaches an output, MIDI goes
// out on the strings' channels only, and the strings' levels stay finite.

#include "tests/validation/HostSignal.h"
#include "tests/validation/HostedProcessor.h"
#include "tests/validation/SampleChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

namespace
{
using namespace tonquil::test;

constexpr double secondsPlayed = 0.5;

// Strings 6 down to 1 play on MIDI channels 2 to 7; nothing else is sent.
constexpr int firstStringChannel = 2;
constexpr int lastStringChannel = 7;

/** The block size announced at prepare and the size of the blocks then sent. */
struct BlockCase
{
    const char* name;
    int prepared;
    int sent;
};

// Hosts sometimes send more frames than they announced. Twice 4096 and one more reaches past
// any buffer sized at prepare or fixed at Faust's usual 4096 frames, and is no multiple of a
// decimation factor.
void PrintTo (const BlockCase& blocks, std::ostream* stream) { *stream << blocks.name; }

const BlockCase blockCases[] {
    { "Single", 1, 1 },
    { "Block64", 64, 64 },
    { "Block256", 256, 256 },
    { "Block1024", 1024, 1024 },
    { "LargerThanPrepared", 1024, 2 * 4096 + 1 },
};

const double sampleRates[] { 44100.0, 48000.0, 96000.0 };

/** Plays half a second in blocks of sentFrames and checks every block as a host would see it. */
void playAndCheck (HostedProcessor& processor, const HostLayout& layout, double sampleRate, int sentFrames)
{
    HostSignal signal (sampleRate, secondsPlayed);
    juce::AudioBuffer<float> sent (layout.bufferChannels(), sentFrames);
    juce::AudioBuffer<float> block (layout.bufferChannels(), sentFrames);
    const auto numBlocks = juce::jmax (1, static_cast<int> (secondsPlayed * sampleRate) / sentFrames);

    for (int n = 0; n < numBlocks; ++n)
    {
        signal.fill (sent);
        block.makeCopyOf (sent, true);
        processor.process (block);

        for (int channel = 0; channel < HostSignal::passThroughChannels; ++channel)
            ASSERT_TRUE (channelPassedUnchanged (sent, block, channel)) << "block " << n << ", channel " << channel + 1;

        const auto unclean = findUncleanSample (block, HostLayout::outputChannels);
        ASSERT_FALSE (unclean.has_value()) << "block " << n << ": " << *unclean;

        for (const auto metadata : processor.midi())
        {
            const auto message = metadata.getMessage();
            ASSERT_TRUE (message.getChannel() >= firstStringChannel && message.getChannel() <= lastStringChannel)
                << "block " << n << ": " << message.getDescription();
        }
    }

    for (int s = 1; s <= FaustPlugInAudioProcessor::numStrings; ++s)
        for (const auto level : processor.levels (s))
            ASSERT_TRUE (std::isfinite (level)) << "string " << s;
}

using MatrixCase = std::tuple<HostLayout, double, BlockCase>;

class BlockSizeMatrix : public ::testing::TestWithParam<MatrixCase>
{
};

TEST_P (BlockSizeMatrix, outputsStayCleanAndPassThroughIsExact)
{
    const auto& [layout, sampleRate, blocks] = GetParam();
    HostedProcessor processor (layout, sampleRate, blocks.prepared);
    playAndCheck (processor, layout, sampleRate, blocks.sent);
}

class PreparedAgainAndAgain : public ::testing::TestWithParam<HostLayout>
{
};

// Validators keep one instance and release and prepare it for every rate and block size in turn.
TEST_P (PreparedAgainAndAgain, oneProcessorGoesThroughEveryRateAndBlockSize)
{
    const auto& layout = GetParam();
    HostedProcessor processor (layout, sampleRates[0], blockCases[0].prepared);

    for (const auto sampleRate : sampleRates)
        for (const auto& blocks : blockCases)
        {
            SCOPED_TRACE (std::to_string (static_cast<int> (sampleRate)) + " Hz, " + blocks.name);
            processor.get().releaseResources();
            processor.prepare (sampleRate, blocks.prepared);
            playAndCheck (processor, layout, sampleRate, blocks.sent);

            if (HasFatalFailure())
                return;
        }
}

INSTANTIATE_TEST_SUITE_P (BothLayouts,
                          PreparedAgainAndAgain,
                          ::testing::Values (pluginLayout, standaloneLayout),
                          [] (const auto& info) { return info.param.name; });

std::string caseName (const ::testing::TestParamInfo<MatrixCase>& info)
{
    const auto& [layout, sampleRate, blocks] = info.param;
    return layout.name + "_" + std::to_string (static_cast<int> (sampleRate)) + "Hz_" + blocks.name;
}

INSTANTIATE_TEST_SUITE_P (EveryRateAndBlockSize,
                          BlockSizeMatrix,
                          ::testing::Combine (::testing::Values (pluginLayout, standaloneLayout),
                                              ::testing::ValuesIn (sampleRates),
                                              ::testing::ValuesIn (blockCases)),
                          caseName);
}
