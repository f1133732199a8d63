/*
 * Tests a pitch tracker that takes samples in calls of any size, keeps them in a ring, and
 * analyses a frame once a hop has arrived. It reports period, fidelity and peakIndex. The tests
 * read internal fields directly, such as analysisBuffer, biasWindow, ringIndex and refilled, to
 * check the analysis schedule, the lag weighting, peak interpolation, results on sines and
 * harmonic tones across the search range, the spectral refinement of short periods, the effect of
 * setFrameSize, and how long a non-finite sample keeps a peak from being found. A final test
 * checks that processSamplesTogether on many trackers matches running each one alone, bit for bit.
 */
#include "dsp/PitchTracker.h"

#include "Signals.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using tonquil::PitchTracker;
using tonquil::test::harmonicTone;
using tonquil::test::sine;

namespace
{
class PitchTrackerTest : public ::testing::Test
{
protected:
    /** Feeds the signal in calls of callSize samples. */
    void feed(const std::vector<float>& signal, int callSize = 8)
    {
        // The last call takes whatever is left, which may be fewer than callSize samples.
        for (std::size_t at = 0; at < signal.size(); at += static_cast<std::size_t>(callSize))
        {
            const auto count = std::min(static_cast<std::size_t>(callSize), signal.size() - at);
            tracker->processSamples(signal.data() + at, static_cast<std::int32_t>(count));
        }
    }

    /** Whether the call analysed: an analysis always leaves the normalised lag 0 at 1. */
    bool callAnalyses(const float* samples, std::int32_t count)
    {
        // Filling with −7 means a 1 at lag 0 can only come from an analysis run during this call.
        tracker->analysisBuffer.fill(-7.0f);
        tracker->processSamples(samples, count);
        return tracker->analysisBuffer[0] == 1.0f;
    }

    // Each test gets a new tracker. Tests that loop over cases reassign it so every case starts
    // empty.
    std::unique_ptr<PitchTracker> tracker = PitchTracker::create();
};

TEST_F(PitchTrackerTest, newTrackerReportsNothingAndZerosKeepItSo)
{
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->period, 0.0f);
    EXPECT_EQ(tracker->fidelity, 0.0f);

    // Silence gives no peak. A peakIndex of 0 is how these tests read "no result".
    feed(std::vector<float>(256, 0.0f));
    EXPECT_EQ(tracker->period, 0.0f);
    EXPECT_EQ(tracker->fidelity, 0.0f);
    EXPECT_EQ(tracker->peakIndex, 0);
}

TEST_F(PitchTrackerTest, seekLengthIsTheSinglePrecisionProductTruncated)
{
    EXPECT_EQ(PitchTracker::seekLength, 54);
}

TEST_F(PitchTrackerTest, biasWindowFavoursShortLagsAndExcludesTheShortest)
{
    // The first five lags weigh zero so they can never win. From lag 5 the weights fall from 1
    // towards about 0.80 at lag 53, the last lag below seekLength.
    for (int lag = 0; lag < 5; ++lag)
        EXPECT_EQ(tracker->biasWindow[static_cast<std::size_t>(lag)], 0.0f) << "lag " << lag;

    const struct
    {
        int lag;
        float weight;
    } cases[] = {{5, 1.0f}, {6, 0.96456f}, {10, 0.90840f}, {20, 0.85825f}, {40, 0.81679f}, {53, 0.80103f}};
    for (const auto& c : cases)
        EXPECT_NEAR(tracker->biasWindow[static_cast<std::size_t>(c.lag)], c.weight, 1e-5f) << "lag " << c.lag;
}

TEST_F(PitchTrackerTest, parabolaThroughThreePointsGivesItsVertex)
{
    // y = 2 − (x − 0.3)² sampled at x = −1, 0, 1.
    const float values[] = {2.0f - 1.69f, 2.0f - 0.09f, 2.0f - 0.49f};
    // The samples are 0.31, 1.91 and 1.51. The fitted vertex lies 0.3 to the right of index 1,
    // with a height of 2.
    EXPECT_NEAR(tonquil::interpolatePeakOffset(values, 1), 0.3f, 1e-6f);
    EXPECT_NEAR(tonquil::interpolatePeakValue(values, 1), 2.0f, 1e-6f);
}

TEST_F(PitchTrackerTest, sineOfPeriodTwentyIsFoundClosely)
{
    feed(sine(20.0, 128));
    EXPECT_NEAR(tracker->period, 20.0f, 0.02f);
    EXPECT_GT(tracker->fidelity, 0.99f);
}

TEST_F(PitchTrackerTest, sinesOfEveryTrackablePeriodAreFound)
{
    // Covers 8 to 52 samples in half-sample steps, all inside the 54-lag search.
    for (double period = 8.0; period <= 52.0; period += 0.5)
    {
        tracker = PitchTracker::create();
        feed(sine(period, 128));
        EXPECT_NEAR(tracker->period, period, 0.15) << "period " << period;
        EXPECT_GT(tracker->fidelity, 0.98f) << "period " << period;
    }
}

TEST_F(PitchTrackerTest, harmonicTonesAreFoundAtTheirFundamental)
{
    for (double period : {9.3, 14.0, 21.7, 30.0, 37.5, 45.2})
    {
        tracker = PitchTracker::create();
        feed(harmonicTone(period, 256));
        EXPECT_NEAR(tracker->period, period, 0.15) << "period " << period;
        EXPECT_GT(tracker->fidelity, 0.95f) << "period " << period;
    }
}

TEST_F(PitchTrackerTest, shortPeriodsAreRefinedFromTheSpectrum)
{
    // These periods sit near lag 5, the shortest lag the bias window allows.
    for (double period : {5.0, 6.0, 6.5, 7.5})
    {
        tracker = PitchTracker::create();
        feed(sine(period, 256));
        EXPECT_NEAR(tracker->period, period, 0.1) << "period " << period;
    }
}

TEST_F(PitchTrackerTest, periodBeyondTheSearchLeavesTheLastResult)
{
    // A 60-sample period lies beyond the 54-lag search. The rest of the test continues the same
    // sine from sample 64.
    feed(sine(60.0, 64));
    const float period = tracker->period;
    const float fidelity = tracker->fidelity;

    const auto rest = sine(60.0, 128, 64);
    for (std::size_t at = 0; at < rest.size(); at += 8)
    {
        tracker->processSamples(rest.data() + at, 8);
        // Each analysis of this sine finds no peak and leaves the earlier period and fidelity
        // exactly as they were.
        EXPECT_EQ(tracker->peakIndex, 0);
        EXPECT_EQ(tracker->period, period);
        EXPECT_EQ(tracker->fidelity, fidelity);
    }
}

TEST_F(PitchTrackerTest, callsAnalyseOnceAHopHasArrivedSinceTheLastAnalysis)
{
    const struct
    {
        int callSize;
        std::vector<bool> analyses;
    } cases[] = {
        // Samples since the last analysis at the start of each call of 6: 8, 6, 12, 6, 12, ...
        {6, {true, false, true, false, true, false, true, false, true, false}},
        // 8, 3, 6, 9, 3, 6, 9, ...: the ring position is no multiple of the hop at most analyses.
        {3, {true, false, false, true, false, false, true, false, false, true}},
        {16, {true, true, true, true, true, true}},
        {100, {true, true, true}},
        // The emptied ring counts as a hop: the first call analyses it, later ones have nothing new.
        {0, {true, false, false}},
    };
    for (const auto& c : cases)
    {
        tracker = PitchTracker::create();
        // Each case's signal holds exactly callSize samples for every listed call. With a call
        // size of 0 the signal is empty.
        const auto signal = sine(20.0, c.callSize * static_cast<int>(c.analyses.size()));
        for (std::size_t call = 0; call < c.analyses.size(); ++call)
            EXPECT_EQ(callAnalyses(signal.data() + call * static_cast<std::size_t>(c.callSize), c.callSize),
                      c.analyses[call])
                << "call " << call << " of " << c.callSize;
    }
}

TEST_F(PitchTrackerTest, emptyCallAnalysesOnlySamplesNotYetAnalysed)
{
    feed(sine(23.0, 128));
    EXPECT_TRUE(callAnalyses(nullptr, 0)) << "the last call's samples are new";
    const auto peak = tracker->peakIndex;
    const float period = tracker->period;
    const float fidelity = tracker->fidelity;

    // A second empty call has no new samples, so it runs no analysis and changes no result.
    EXPECT_FALSE(callAnalyses(nullptr, 0));
    EXPECT_EQ(tracker->peakIndex, peak);
    EXPECT_EQ(tracker->period, period);
    EXPECT_EQ(tracker->fidelity, fidelity);
}

TEST_F(PitchTrackerTest, setFrameSizeEmptiesTheRingButKeepsTheResult)
{
    feed(sine(20.0, 128));
    const float period = tracker->period;
    const float fidelity = tracker->fidelity;

    // Emptying the ring resets ringIndex but keeps period and fidelity. The next call still
    // analyses, finds no peak in silence, and keeps the old result.
    tracker->setFrameSize();
    EXPECT_EQ(tracker->ringIndex, 0);
    const auto silence = std::vector<float>(8, 0.0f);
    EXPECT_TRUE(callAnalyses(silence.data(), 8));
    EXPECT_EQ(tracker->peakIndex, 0);
    EXPECT_EQ(tracker->period, period);
    EXPECT_EQ(tracker->fidelity, fidelity);
}

TEST_F(PitchTrackerTest, refillsOnceAnAnalysisReadsAFrameThatLeavesOutTheFirstHopAfterEmptying)
{
    // A frame that leaves out the first hop after emptying ends at sample 72; it is analysed at
    // the start of the first call due an analysis once 72 samples are in.
    const struct
    {
        int callSize;
        int refillingCall;
    } cases[] = {
        {8, 10},
        {24, 4},
        {100, 2},
        // Calls of 7 analyse every other call: at the 11th, 70 samples are in; at the 13th, 84.
        {7, 13},
    };
    for (const auto& c : cases)
    {
        tracker = PitchTracker::create();
        feed(sine(20.0, 128));
        ASSERT_TRUE(tracker->refilled);

        tracker->setFrameSize();
        // The signal continues the sine from sample 128. Calls of 24, for example, bring 72
        // samples in three calls, so the fourth call is the first one due after that and refills.
        const auto signal = sine(20.0, c.callSize * c.refillingCall, 128);
        for (int call = 1; call <= c.refillingCall; ++call)
        {
            EXPECT_FALSE(tracker->refilled) << "before call " << call << " of " << c.callSize;
            tracker->processSamples(signal.data() + (call - 1) * c.callSize, c.callSize);
        }
        EXPECT_TRUE(tracker->refilled) << "calls of " << c.callSize;
    }
}

TEST_F(PitchTrackerTest, nonFiniteSampleBlocksPeaksUntilItLeavesTheRing)
{
    // Runs the same check once with a NaN and once with infinity.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        tracker = PitchTracker::create();
        feed(sine(20.0, 128));
        auto poisoned = sine(20.0, 8, 128);
        poisoned[3] = bad;
        tracker->processSamples(poisoned.data(), 8);

        // The sample stays in the ring for the next 64 samples' worth of analyses.
        const auto after = sine(20.0, 64, 136);
        for (std::size_t at = 0; at < after.size(); at += 8)
        {
            tracker->processSamples(after.data() + at, 8);
            // Every analysis while the bad sample is still in the ring finds no peak.
            EXPECT_EQ(tracker->peakIndex, 0) << "at " << at;
        }
        const auto clean = sine(20.0, 8, 200);
        // The next clean call pushes the bad sample out, so a peak and the 20-sample period come
        // back.
        tracker->processSamples(clean.data(), 8);
        EXPECT_NE(tracker->peakIndex, 0);
        EXPECT_NEAR(tracker->period, 20.0f, 0.02f);
    }
}
TEST(PitchTrackersTogether, reportBitForBitWhatEachReportsAlone)
{
    // Calls of different lengths leave some trackers due an analysis while
    // others are not, at ring positions of every kind; short periods take the
    // spectral refinement, and one signal carries a NaN for a while.
    const struct
    {
        double period;
        std::int32_t callSize;
    } rows[] = {{20.0, 8}, {6.5, 16}, {47.0, 6}, {12.3, 8}, {5.2, 3}, {30.0, 16}, {9.0, 7}, {25.0, 13}};
    constexpr std::size_t kTrackers = std::size(rows);
    constexpr int kCalls = 300;

    std::array<std::unique_ptr<PitchTracker>, kTrackers> together;
    std::array<std::unique_ptr<PitchTracker>, kTrackers> alone;
    std::array<std::vector<float>, kTrackers> signals;
    for (std::size_t t = 0; t < kTrackers; ++t)
    {
        together[t] = PitchTracker::create();
        alone[t] = PitchTracker::create();
        signals[t] = harmonicTone(rows[t].period, kCalls * rows[t].callSize);
    }
    // Tracker 3 gets a NaN at its sample 200, which arrives in its 26th call of 8.
    signals[3][200] = std::numeric_limits<float>::quiet_NaN();

    for (int call = 0; call < kCalls; ++call)
    {
        std::array<PitchTracker*, kTrackers> trackers{};
        std::array<const float*, kTrackers> inputs{};
        std::array<std::int32_t, kTrackers> counts{};
        for (std::size_t t = 0; t < kTrackers; ++t)
        {
            trackers[t] = together[t].get();
            inputs[t] = signals[t].data() + call * rows[t].callSize;
            counts[t] = rows[t].callSize;
            // The solo tracker is given the same input pointer and count as its twin in the batch.
            alone[t]->processSamples(inputs[t], counts[t]);
        }
        PitchTracker::processSamplesTogether(trackers, inputs, counts);

        for (std::size_t t = 0; t < kTrackers; ++t)
        {
            ASSERT_EQ(together[t]->peakIndex, alone[t]->peakIndex) << "tracker " << t << ", call " << call;
            // memcmp compares bits, so a NaN result matches a NaN result, and any difference in
            // the last bit of a float fails.
            ASSERT_EQ(std::memcmp(&together[t]->period, &alone[t]->period, sizeof(float)), 0) << "tracker " << t << ", call " << call;
            ASSERT_EQ(std::memcmp(&together[t]->fidelity, &alone[t]->fidelity, sizeof(float)), 0) << "tracker " << t << ", call " << call;
            ASSERT_EQ(std::memcmp(together[t]->analysisBuffer.data(), alone[t]->analysisBuffer.data(),
                                  PitchTracker::frameSize * sizeof(float)),
                      0)
                << "tracker " << t << ", call " << call;
        }
    }
}
} // namespace
