/*
 * Tests MagicLevelSource, which keeps a peak and an RMS reading for each channel of the audio
 * pushed into it. setupSource fixes the channel count and turns a hold time in milliseconds into
 * samples. pushSamples then measures each block, keeping a peak for that many samples before it
 * falls back to the current block. The tests cover hold rounding, the measurements themselves,
 * out-of-range channels, empty and non-finite input, a second setup, and that pushing allocates
 * nothing on the heap.
 */
#include "kit/MagicLevelSource.h"
#include "tests/support/HeapCounter.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace
{
using foleys::MagicLevelSource;

// Builds a buffer in which every sample of every channel holds the same value, so its peak and RMS
// both equal the absolute value.
juce::AudioBuffer<float> constantBuffer (int numChannels, int numSamples, float value)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int channel = 0; channel < numChannels; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), value, numSamples);
    return buffer;
}

// One row of the hold table: a sample rate, a hold time in milliseconds and the hold length in
// samples the source should report.
struct HoldCase
{
    double sampleRate;
    int holdMs;
    int expectedSamples;
};

// gtest calls this to name each parameterised case in its output instead of dumping the struct's
// bytes.
void PrintTo (const HoldCase& row, std::ostream* out)
{
    *out << row.holdMs << " ms at " << row.sampleRate << " Hz";
}

class LevelSourceHold : public ::testing::TestWithParam<HoldCase>
{
};

TEST_P (LevelSourceHold, holdIsSampleRateTimesMillisecondsRoundedToNearest)
{
    MagicLevelSource source;
    source.setupSource (2, GetParam().sampleRate, GetParam().holdMs);
    EXPECT_EQ (source.getHoldSamples(), GetParam().expectedSamples);
}

INSTANTIATE_TEST_SUITE_P (Table, LevelSourceHold,
                          ::testing::Values (HoldCase { 48000.0, 500, 24000 },
                                             HoldCase { 44100.0, 500, 22050 },
                                             HoldCase { 44100.0, 1, 44 },     // 44.1
                                             HoldCase { 22050.0, 3, 66 },     // 66.15
                                             HoldCase { 1500.0, 1, 2 },       // 1.5 rounds up
                                             HoldCase { 44100.7, 500, 22050 }, // 22050.35
                                             HoldCase { 48000.0, 0, 0 },
                                             HoldCase { 48000.0, -10, 0 }));

TEST (LevelSource, measuresPeakAndRmsPerChannel)
{
    MagicLevelSource source;
    source.setupSource (2, 48000.0, 500);

    juce::AudioBuffer<float> buffer (2, 4);
    const float left[] = { 0.5f, -0.5f, 0.5f, -0.5f };
    const float right[] = { 0.0f, -0.8f, 0.0f, 0.6f };
    buffer.copyFrom (0, 0, left, 4);
    buffer.copyFrom (1, 0, right, 4);
    source.pushSamples (buffer);

    EXPECT_FLOAT_EQ (source.getMaxValue (0), 0.5f);
    EXPECT_FLOAT_EQ (source.getRMSvalue (0), 0.5f);
    EXPECT_FLOAT_EQ (source.getMaxValue (1), 0.8f);
    // The left channel alternates ±0.5, so its peak and RMS are both 0.5. The right channel peaks
    // at |−0.8|, and its RMS is sqrt(1.0 / 4) = 0.5.
    EXPECT_FLOAT_EQ (source.getRMSvalue (1), 0.5f);   // sqrt ((0.64 + 0.36) / 4)
}

TEST (LevelSource, peakIsHeldForTheHoldTimeThenFallsToTheCurrentBlock)
{
    MagicLevelSource source;
    // At 1000 Hz a 10 ms hold is 10 samples, and each pushed block is 4 samples long.
    source.setupSource (1, 1000.0, 10);   // hold of 10 samples
    source.pushSamples (constantBuffer (1, 4, 0.9f));
    source.pushSamples (constantBuffer (1, 4, 0.1f));
    EXPECT_FLOAT_EQ (source.getMaxValue (0), 0.9f) << "4 of 10 samples held";
    source.pushSamples (constantBuffer (1, 4, 0.1f));
    EXPECT_FLOAT_EQ (source.getMaxValue (0), 0.9f) << "8 of 10 samples held";
    // After 12 samples the 10-sample hold has run out, so the peak drops to the current block's
    // 0.1. RMS reads the latest block and is 0.1 as well.
    source.pushSamples (constantBuffer (1, 4, 0.1f));
    EXPECT_FLOAT_EQ (source.getMaxValue (0), 0.1f) << "hold ran out";
    EXPECT_FLOAT_EQ (source.getRMSvalue (0), 0.1f);
}

TEST (LevelSource, channelsBeyondTheSetUpCountAreIgnored)
{
    MagicLevelSource source;
    source.setupSource (1, 48000.0, 500);
    // The buffer has three channels but only the first is measured. Reading channel 1, 2 or −1
    // gives 0 rather than failing.
    source.pushSamples (constantBuffer (3, 8, 0.25f));

    EXPECT_EQ (source.getNumChannels(), 1);
    EXPECT_FLOAT_EQ (source.getMaxValue (0), 0.25f);
    EXPECT_EQ (source.getMaxValue (1), 0.0f);
    EXPECT_EQ (source.getRMSvalue (2), 0.0f);
    EXPECT_EQ (source.getRMSvalue (-1), 0.0f);
}

TEST (LevelSource, emptyAndNonFiniteBuffersLeaveSaneValues)
{
    MagicLevelSource source;
    source.setupSource (1, 48000.0, 500);
    source.pushSamples (constantBuffer (1, 8, 0.5f));
    // A buffer with zero samples, which the expectations show leaves the earlier readings as they
    // were.
    source.pushSamples (juce::AudioBuffer<float> (1, 0));
    EXPECT_FLOAT_EQ (source.getRMSvalue (0), 0.5f) << "a zero-length buffer changes nothing";

    auto buffer = constantBuffer (1, 4, 0.0f);
    // NaN and infinity sit in the first two samples and zeros fill the rest. RMS comes out 0, and
    // the held peak of 0.5 is still reported, so the non-finite values did not replace it.
    buffer.setSample (0, 0, std::numeric_limits<float>::quiet_NaN());
    buffer.setSample (0, 1, std::numeric_limits<float>::infinity());
    source.pushSamples (buffer);
    EXPECT_EQ (source.getRMSvalue (0), 0.0f) << "non-finite samples count as silence";
    EXPECT_FLOAT_EQ (source.getMaxValue (0), 0.5f);
}

TEST (LevelSource, newSetupKeepsRecordsOfRemainingChannelsAndStartsNewOnesAtZero)
{
    MagicLevelSource source;
    source.setupSource (2, 48000.0, 500);
    source.pushSamples (constantBuffer (2, 8, 0.5f));

    // Shrinking to one channel keeps channel 0's readings and drops channel 1's. Growing to three
    // afterwards adds zeroed records, while channel 0 still reads 0.5.
    source.setupSource (1, 48000.0, 500);
    EXPECT_EQ (source.getNumChannels(), 1);
    EXPECT_FLOAT_EQ (source.getMaxValue (0), 0.5f);
    EXPECT_EQ (source.getMaxValue (1), 0.0f) << "surplus record dropped";

    source.setupSource (3, 48000.0, 500);
    EXPECT_EQ (source.getNumChannels(), 3);
    EXPECT_FLOAT_EQ (source.getRMSvalue (0), 0.5f);
    EXPECT_EQ (source.getMaxValue (1), 0.0f) << "new record starts at zero";
    EXPECT_EQ (source.getRMSvalue (2), 0.0f);
}

TEST (LevelSource, pushingAllocatesNothing)
{
    MagicLevelSource source;
    source.setupSource (8, 48000.0, 500);
    const auto buffer = constantBuffer (8, 4096, 0.3f);

    // Counting starts after setup and after the buffer is made, so only heap use inside
    // pushSamples is checked, across 16 blocks of 8 channels × 4096 samples.
    const tonquil::test::ScopedHeapCounter counter;
    for (int block = 0; block < 16; ++block)
        source.pushSamples (buffer);

    EXPECT_EQ (counter.getCount(), 0u);
}

TEST (LevelSource, notSetUpReadsZero)
{
    MagicLevelSource source;
    // Without setupSource there are no channel records, so the pushed block is not measured and
    // every read is 0.
    source.pushSamples (constantBuffer (2, 8, 1.0f));
    EXPECT_EQ (source.getNumChannels(), 0);
    EXPECT_EQ (source.getMaxValue (0), 0.0f);
}
} // namespace
