#include "dsp/PitchTracker.h"

#include "dsp/RealFft.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace tonquil
{
namespace
{
constexpr std::int32_t N = PitchTracker::frameSize;
constexpr std::int32_t L = PitchTracker::transformLength;
constexpr std::int32_t kSeek = PitchTracker::seekLength;
constexpr std::int32_t kHopMask = N / PitchTracker::overlap - 1;
// Lags below this carry no weight: periods of 1 to 4 samples are never chosen.
constexpr std::int32_t kFirstWeightedLag = 5;
// Periods below this are refined from the spectrum, where lag resolution is coarse.
constexpr float kRefinedPeriodLimit = 8.0f;
// Below this the spectral peak would lie beyond the stored bins.
constexpr float kUnrefinedPeriodLimit = 4.0f;
constexpr double kLowerBinFactor = 0.8;
constexpr double kUpperBinFactor = 1.25;
} // namespace

std::unique_ptr<PitchTracker> PitchTracker::create()
{
    std::unique_ptr<PitchTracker> tracker(new (std::nothrow) PitchTracker);
    if (tracker != nullptr)
        tracker->setFrameSize();
    return tracker;
}

void PitchTracker::setFrameSize() noexcept
{
    ringBuffer.fill(0.0f);
    initBiasWindow();
    ringIndex = 0;
}

void PitchTracker::initBiasWindow() noexcept
{
    std::fill(biasWindow.begin(), biasWindow.begin() + kFirstWeightedLag, 0.0f);
    const auto factor = static_cast<float>(static_cast<double>(bias) / std::log(static_cast<double>(kSeek - 4)));
    for (std::int32_t i = kFirstWeightedLag; i < kSeek; ++i)
        biasWindow[static_cast<std::size_t>(i)] = 1.0f - static_cast<float>(std::log(static_cast<double>(i - 4))) * factor;
}

void PitchTracker::processSamples(const float* input, std::int32_t count) noexcept
{
    if ((ringIndex & kHopMask) == 0)
        analyseFrame();
    for (std::int32_t i = 0; i < count; ++i)
    {
        ringBuffer[static_cast<std::size_t>(ringIndex)] = input[i];
        ringIndex = (ringIndex + 1) & (N - 1);
    }
}

float PitchTracker::frameSample(std::int32_t j) const noexcept
{
    return ringBuffer[static_cast<std::size_t>((ringIndex + j) & (N - 1))];
}

void PitchTracker::analyseFrame() noexcept
{
    // Scaling by 1/√(2N) on the way in makes the unscaled inverse transform yield r(τ) itself.
    const auto scale = static_cast<float>(1.0 / std::sqrt(static_cast<double>(L)));
    for (std::int32_t j = 0; j < N; ++j)
        analysisBuffer[static_cast<std::size_t>(j)] = scale * frameSample(j);
    std::fill(analysisBuffer.begin() + N, analysisBuffer.end(), 0.0f);

    computeAutocorrelation();
    normaliseAutocorrelation();
    pickPeak();
    if (peakIndex == 0)
        return;

    float p = static_cast<float>(peakIndex) + interpolatePeakOffset(analysisBuffer.data(), peakIndex);
    if (p < kRefinedPeriodLimit)
        p = refineSmallPeriod(p);
    period = p;
    fidelity = interpolatePeakValue(analysisBuffer.data(), peakIndex);
}

void PitchTracker::computeAutocorrelation() noexcept
{
    float* a = analysisBuffer.data();
    realForwardFft(L, a);

    a[0] = a[0] * a[0];
    a[N] = a[N] * a[N];
    for (std::int32_t k = 1; k < N; ++k)
    {
        a[k] = a[k] * a[k] + a[L - k] * a[L - k];
        a[L - k] = 0.0f;
    }
    std::copy(a, a + N / 2, spectrum.begin());

    // The power spectrum is real and even, so its Hartley transform is the autocorrelation.
    for (std::int32_t k = 1; k < N; ++k)
    {
        const float power = a[k];
        const float zero = a[L - k];
        a[k] = power + zero;
        a[L - k] = power - zero;
    }
    hartleyTransform(a, L);
}

void PitchTracker::normaliseAutocorrelation() noexcept
{
    float* r = analysisBuffer.data();
    const auto floorRms = static_cast<float>(static_cast<double>(minRms) / std::sqrt(1.0 / N));
    const float energy = std::max(floorRms * floorRms, r[0]);
    r[0] = 1.0f;

    // Running sum of the squares that overlap at each lag, kept in double so
    // that 53 subtractions do not eat into the small overlaps at long lags.
    double overlapEnergy = 2.0 * static_cast<double>(energy);
    for (std::int32_t tau = 1; tau < kSeek; ++tau)
    {
        const float leaving = frameSample(tau - 1);
        const float entering = frameSample(N - tau);
        overlapEnergy = overlapEnergy - static_cast<double>(leaving * leaving + entering * entering);
        r[tau] = r[tau] / (static_cast<float>(overlapEnergy) * 0.5f);
    }
    std::fill(r + kSeek, r + N, 0.0f);
}

void PitchTracker::pickPeak() noexcept
{
    const float* r = analysisBuffer.data();
    std::int32_t start = kSeek;
    for (std::int32_t tau = 1; tau < kSeek; ++tau)
    {
        if (r[tau] < 0.0f)
        {
            start = tau;
            break;
        }
    }
    if (start >= kSeek - 1)
    {
        peakIndex = 0;
        return;
    }

    float best = 0.0f;
    std::int32_t choice = 0;
    for (std::int32_t tau = start; tau <= kSeek - 2; ++tau)
    {
        if (r[tau] >= r[tau - 1] && r[tau] > r[tau + 1])
        {
            const float weighted = interpolatePeakValue(r, tau) * biasWindow[static_cast<std::size_t>(tau)];
            if (weighted > best)
            {
                best = weighted;
                choice = tau;
            }
        }
    }
    peakIndex = choice;
}

float PitchTracker::refineSmallPeriod(float roughPeriod) noexcept
{
    if (roughPeriod < kUnrefinedPeriodLimit)
        return roughPeriod;

    const float bin = static_cast<float>(L) / roughPeriod;
    const std::int32_t lo = std::max(1, static_cast<std::int32_t>(static_cast<double>(bin) * kLowerBinFactor + 0.5));
    const std::int32_t hi = std::min(static_cast<std::int32_t>(static_cast<double>(bin) * kUpperBinFactor + 0.5), N / 2 - 1);

    float best = 0.0f;
    std::int32_t peak = 0;
    for (std::int32_t k = lo; k < hi; ++k)
    {
        const float power = spectrum[static_cast<std::size_t>(k)];
        if (power >= spectrum[static_cast<std::size_t>(k - 1)] && power > spectrum[static_cast<std::size_t>(k + 1)]
            && power > best)
        {
            best = power;
            peak = k;
        }
    }
    if (peak == 0)
        return roughPeriod;

    const auto magnitude = [this](std::int32_t k)
    { return static_cast<float>(std::sqrt(static_cast<double>(spectrum[static_cast<std::size_t>(k)]))); };
    const float below = magnitude(peak - 1);
    const float centre = magnitude(peak);
    const float above = magnitude(peak + 1);
    const float offset = ((above - below) * 0.5f) / ((2.0f * centre - below) - above);
    return static_cast<float>(L) / (static_cast<float>(peak) + offset);
}

float interpolatePeakOffset(const float* values, std::int32_t i) noexcept
{
    const float a = values[i - 1];
    const float b = values[i];
    const float c = values[i + 1];
    return ((c - a) * 0.5f) / (((b + b) - a) - c);
}

float interpolatePeakValue(const float* values, std::int32_t i) noexcept
{
    const float a = values[i - 1];
    const float b = values[i];
    const float c = values[i + 1];
    return (((c - a) * 0.125f) * (c - a)) / (((b + b) - a) - c) + b;
}
} // namespace tonquil
