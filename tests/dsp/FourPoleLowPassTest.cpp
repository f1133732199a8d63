/*
 * Tests a four-pole low-pass filter made of two stages whose coefficients, gain and state are
 * public fields the tests read directly. Small helpers build a filter at a given rate and cut-off,
 * compare coefficients exactly, and measure the steady output of a long sine. The tests check
 * coefficient values, the default setup, the gain at DC and at the cut-off, clamping of settings,
 * the rule that a new rate waits for the next cut-off, and how a non-finite sample stays in the
 * state until cleared.
 */
#include "dsp/FourPoleLowPass.h"

#include "Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using tonquil::FourPoleLowPass;

namespace
{
// The rate is set first because coefficients are only recomputed by setCutoffResonance, as the
// test at 172 shows.
FourPoleLowPass filterFor(float sampleRate, float cutoff, float resonance = 0.0f)
{
    FourPoleLowPass filter;
    filter.setSampleRate(sampleRate);
    filter.setCutoffResonance(cutoff, resonance);
    return filter;
}

// Uses exact equality, so clamped and unclamped settings must give bit-identical coefficients, not
// just close ones.
void expectSameCoefficients(const FourPoleLowPass& a, const FourPoleLowPass& b)
{
    EXPECT_EQ(a.stage1A1, b.stage1A1);
    EXPECT_EQ(a.stage1A2, b.stage1A2);
    EXPECT_EQ(a.stage2A1, b.stage2A1);
    EXPECT_EQ(a.stage2A2, b.stage2A2);
    EXPECT_EQ(a.inputGain, b.inputGain);
}

/** Peak output over the last second of a three-second sine. */
float steadyAmplitude(FourPoleLowPass filter, float sampleRate, float frequency)
{
    // The filter is taken by value, so ticking it here never moves the caller's state. Three
    // seconds let the transient die out, and only the last second counts towards the peak.
    const int length = static_cast<int>(3 * sampleRate);
    // The sine's period in samples is sampleRate / frequency, for example 44100 / 1200 = 36.75.
    const auto input = tonquil::test::sine(sampleRate / frequency, length);
    float peak = 0.0f;
    for (int i = 0; i < length; ++i)
    {
        const float y = filter.tick(input[static_cast<std::size_t>(i)]);
        if (i >= length - static_cast<int>(sampleRate))
            peak = std::max(peak, std::fabs(y));
    }
    return peak;
}

TEST(FourPoleLowPass, coefficientsAt44100And1200Hz)
{
    const auto filter = filterFor(44100.0f, 1200.0f);
    EXPECT_NEAR(filter.stage1A1, -1.85036f, 1e-5f);
    EXPECT_NEAR(filter.stage1A2, 0.87774f, 1e-5f);
    EXPECT_NEAR(filter.stage2A1, -1.70313f, 1e-5f);
    EXPECT_NEAR(filter.stage2A2, 0.72833f, 1e-5f);
    EXPECT_NEAR(filter.inputGain, 2.1559e-5f, 1e-8f);
}

TEST(FourPoleLowPass, newFilterIsSetFor19845HzAt44100)
{
    // The default filter is set up for 44100 Hz: twoFs is 2 × 44100, fourFsSquared is 4 × 44100²,
    // and the cut-off range runs from 0.01 × 44100 to 0.45 × 44100.
    const FourPoleLowPass filter;
    EXPECT_EQ(filter.twoFs, 88200.0f);
    EXPECT_EQ(filter.fourFsSquared, 7779240000.0f);
    EXPECT_EQ(filter.minCutoff, 441.0f);
    EXPECT_EQ(filter.maxCutoff, 19845.0f);
    EXPECT_NEAR(filter.stage1A1, 1.70096f, 1e-5f);
    EXPECT_NEAR(filter.stage1A2, 0.78850f, 1e-5f);
    EXPECT_NEAR(filter.stage2A1, 1.47967f, 1e-5f);
    EXPECT_NEAR(filter.stage2A2, 0.55582f, 1e-5f);
    EXPECT_NEAR(filter.inputGain, 0.33101f, 1e-5f);
    EXPECT_EQ(filter.stage1State1, 0.0f);
    EXPECT_EQ(filter.stage2State2, 0.0f);
}

TEST(FourPoleLowPass, passesHalfAtDcAndFallsThreeDecibelsMoreAtTheCutoff)
{
    const auto filter = filterFor(44100.0f, 1200.0f);
    // The DC gain of 0.5 falls by about 3 dB at the cut-off: 0.5 × 0.7071 ≈ 0.3536. One octave
    // higher the filter has fallen to about 0.0303.
    EXPECT_NEAR(steadyAmplitude(filter, 44100.0f, 1200.0f), 0.3536f, 1e-3f);
    EXPECT_NEAR(steadyAmplitude(filter, 44100.0f, 2400.0f), 0.0303f, 5e-4f);
}

TEST(FourPoleLowPass, constantInputSettlesAtHalfForAnyRateAndCutoff)
{
    const struct
    {
        float sampleRate;
        float cutoff;
    } cases[] = {{44100.0f, 300.0f}, {44100.0f, 1200.0f}, {48000.0f, 525.0f}, {96000.0f, 885.0f}, {22050.0f, 5000.0f}};
    for (const auto& c : cases)
    {
        auto filter = filterFor(c.sampleRate, c.cutoff);
        float y = 0.0f;
        // One second of constant input gives the filter time to settle at each rate.
        for (int i = 0; i < static_cast<int>(c.sampleRate); ++i)
            y = filter.tick(1.0f);
        EXPECT_NEAR(y, 0.5f, 1e-5f) << c.sampleRate << " Hz, cut-off " << c.cutoff;
    }
}

TEST(FourPoleLowPass, outOfRangeSettingsAreClamped)
{
    // A cut-off of 300 is below the 441 floor and 30000 is above the 19845 ceiling. Resonance is
    // held within 0 to 1.
    expectSameCoefficients(filterFor(44100.0f, 300.0f), filterFor(44100.0f, 441.0f));
    expectSameCoefficients(filterFor(44100.0f, 30000.0f), filterFor(44100.0f, 19845.0f));
    expectSameCoefficients(filterFor(44100.0f, 1200.0f, -1.0f), filterFor(44100.0f, 1200.0f, 0.0f));
    expectSameCoefficients(filterFor(44100.0f, 1200.0f, 2.0f), filterFor(44100.0f, 1200.0f, 1.0f));
}

TEST(FourPoleLowPass, newRateTakesEffectOnlyWithTheNextCutoff)
{
    auto filter = filterFor(44100.0f, 1200.0f);
    const auto before = filter;
    // A changed rate alone leaves the coefficients as they were. Only the next setCutoffResonance
    // applies it.
    filter.setSampleRate(96000.0f);
    expectSameCoefficients(filter, before);
    filter.setCutoffResonance(1200.0f, 0.0f);
    expectSameCoefficients(filter, filterFor(96000.0f, 1200.0f));
}

TEST(FourPoleLowPass, nonFiniteInputPoisonsTheStateUntilCleared)
{
    auto filter = filterFor(48000.0f, 700.0f);
    // A NaN fed once stays in the state, so even zero input keeps giving NaN until clearState
    // resets the state.
    filter.tick(std::nanf(""));
    EXPECT_FALSE(filter.hasFiniteState());
    EXPECT_TRUE(std::isnan(filter.tick(0.0f)));

    filter.clearState();
    EXPECT_TRUE(filter.hasFiniteState());
    EXPECT_EQ(filter.tick(0.0f), 0.0f);
}
} // namespace
