/*
 * Derives the cascade's coefficients by a bilinear transform of two analogue second-order sections
 * prewarped to the cut-off. setSampleRate caches the rate constants that setCutoffResonance reads,
 * so it must run first, as the constructor does.
 */
#include "dsp/FourPoleLowPass.h"

#include <algorithm>
#include <cmath>

namespace tonquil
{
namespace
{
constexpr float kDefaultSampleRate = 44100.0f;
constexpr float kDefaultCutoff = 22050.0f;
constexpr float kMinCutoffRatio = 0.01f;
constexpr float kMaxCutoffRatio = 0.45f;
constexpr float kMaxResonanceQ = 6.0f;
// 2·cos(3π/8) and 2·cos(π/8): damping of the two pole pairs of a 4th-order Butterworth.
constexpr float kStage1Damping = 0.765367f;
constexpr float kStage2Damping = 1.847759f;
constexpr float kPassbandGain = 0.5f;
} // namespace

FourPoleLowPass::FourPoleLowPass() noexcept
{
    setSampleRate(kDefaultSampleRate);
    setCutoffResonance(kDefaultCutoff, 0.0f);
}

void FourPoleLowPass::setSampleRate(float fs) noexcept
{
    fourFsSquared = (fs * 4.0f) * fs;
    eightFsSquared = (fs * 8.0f) * fs;
    twoFs = fs + fs;
    piOverFs = (std::atan(1.0f) * 4.0f) / fs;
    minCutoff = fs * kMinCutoffRatio;
    maxCutoff = fs * kMaxCutoffRatio;
}

void FourPoleLowPass::setCutoffResonance(float cutoff, float resonance) noexcept
{
    // At 48000 Hz the limits are 480 to 21600 Hz. A NaN cut-off fails the first test, and std::min
    // then returns maxCutoff; a NaN resonance likewise becomes 1.
    const float fc = cutoff < minCutoff ? minCutoff : std::min(maxCutoff, cutoff);
    const float r = resonance < 0.0f ? 0.0f : std::min(1.0f, resonance);
    // q runs from 1 to 7, and resonance 0 keeps the Butterworth damping.
    const float q = r * kMaxResonanceQ + 1.0f;

    const float wa = std::tan(fc * piOverFs) * twoFs;
    const float u = 1.0f / (wa * wa);
    const float a1 = 2.0f - u * eightFsSquared;
    const float a = u * fourFsSquared + 1.0f;

    // g normalises each section's leading denominator coefficient a + h to 1.
    const float h1 = ((kStage1Damping / q) / wa) * twoFs;
    const float g1 = 1.0f / (h1 + a);
    stage1A1 = a1 * g1;
    stage1A2 = (a - h1) * g1;

    const float h2 = ((kStage2Damping / q) / wa) * twoFs;
    const float g2 = 1.0f / (h2 + a);
    stage2A1 = a1 * g2;
    stage2A2 = (a - h2) * g2;

    // At z = 1 each section's 1, 2, 1 numerator and its denominator both sum to 4, so each section
    // alone has unity gain at 0 Hz.
    inputGain = (g1 * kPassbandGain) * g2;
}

bool FourPoleLowPass::hasFiniteState() const noexcept
{
    return std::isfinite(stage1State1) && std::isfinite(stage1State2) && std::isfinite(stage2State1)
        && std::isfinite(stage2State2);
}

void FourPoleLowPass::clearState() noexcept
{
    stage1State1 = 0.0f;
    stage1State2 = 0.0f;
    stage2State1 = 0.0f;
    stage2State2 = 0.0f;
}
} // namespace tonquil
