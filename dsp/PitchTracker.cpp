#include "dsp/PitchTracker.h"

#include "dsp/Float4.h"
#include "dsp/RealFft.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>

namespace tonquil
{
namespace
{
constexpr std::int32_t N = PitchTracker::frameSize;
constexpr std::int32_t L = PitchTracker::transformLength;
constexpr std::int32_t kSeek = PitchTracker::seekLength;
constexpr std::int32_t kHop = PitchTracker::hop;
constexpr std::int32_t kRefill = PitchTracker::refillLength;
// Lags below this carry no weight: periods of 1 to 4 samples are never chosen.
constexpr std::int32_t kFirstWeightedLag = 5;
// Periods below this are refined from the spectrum, where lag resolution is coarse.
constexpr float kRefinedPeriodLimit = 8.0f;
// Below this the spectral peak would lie beyond the stored bins.
constexpr float kUnrefinedPeriodLimit = 4.0f;
constexpr double kLowerBinFactor = 0.8;
constexpr double kUpperBinFactor = 1.25;

/** The frame's autocorrelation in place and its power spectrum's first N/2
    bins, for one frame (Value = float) or one frame per lane (Float8). */
template <typename Value>
void autocorrelate(Value* a, Value* spectrum) noexcept
{
    realForwardFft(L, a);

    a[0] = a[0] * a[0];
    a[N] = a[N] * a[N];
    for (std::int32_t k = 1; k < N; ++k)
    {
        a[k] = a[k] * a[k] + a[L - k] * a[L - k];
        a[L - k] = Value{};
    }
    std::copy(a, a + N / 2, spectrum);

    // The power spectrum is real and even, so its Hartley transform is the autocorrelation.
    for (std::int32_t k = 1; k < N; ++k)
    {
        const Value power = a[k];
        const Value zero = a[L - k];
        a[k] = power + zero;
        a[L - k] = power - zero;
    }
    hartleyTransform(a, L);
}

// Scaling by 1/√(2N) on the way in makes the unscaled inverse transform yield r(τ) itself.
const auto kFrameScale = static_cast<float>(1.0 / std::sqrt(static_cast<double>(L)));

using Double8 = double __attribute__((vector_size(64)));

/** normaliseAutocorrelation for one frame (Value = float) or one frame per
    lane (Float8, with the running sum in double lanes); frame(j) is sample j
    of the unscaled frame. */
template <typename Value, typename Frame>
void normaliseInPlace(Value* r, Frame frame) noexcept
{
    constexpr bool lanes = !std::is_same_v<Value, float>;
    const auto floorRms = static_cast<float>(static_cast<double>(PitchTracker::minRms) / std::sqrt(1.0 / N));
    // The square is never −0, so adding it to +0 lanes copies it exactly.
    const Value floorSquared = Value{} + floorRms * floorRms;
    // The larger of the two as std::max picks it: the floor unless it is below r(0).
    Value energy;
    if constexpr (lanes)
        energy = floorSquared < r[0] ? r[0] : floorSquared;
    else
        energy = std::max(floorSquared, r[0]);
    r[0] = Value{} + 1.0f;

    // Running sum of the squares that overlap at each lag, kept in double so
    // that 53 subtractions do not eat into the small overlaps at long lags.
    const auto toDouble = [](Value x)
    {
        if constexpr (lanes)
            return __builtin_convertvector(x, Double8);
        else
            return static_cast<double>(x);
    };
    const auto toFloat = [](auto x) -> Value
    {
        if constexpr (lanes)
            return __builtin_convertvector(x, Value);
        else
            return static_cast<float>(x);
    };
    auto overlapEnergy = 2.0 * toDouble(energy);
    for (std::int32_t tau = 1; tau < kSeek; ++tau)
    {
        const Value leaving = frame(tau - 1);
        const Value entering = frame(N - tau);
        overlapEnergy = overlapEnergy - toDouble(leaving * leaving + entering * entering);
        r[tau] = r[tau] / (toFloat(overlapEnergy) * 0.5f);
    }
    std::fill(r + kSeek, r + N, Value{});
}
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
    // An emptied ring counts as a full hop, so the first call after it analyses.
    samplesSinceAnalysis = kHop;
    samplesSinceEmptied = 0;
    refilled = false;
}

void PitchTracker::initBiasWindow() noexcept
{
    std::fill(biasWindow.begin(), biasWindow.begin() + kFirstWeightedLag, 0.0f);
    const auto factor = static_cast<float>(static_cast<double>(bias) / std::log(static_cast<double>(kSeek - 4)));
    for (std::int32_t i = kFirstWeightedLag; i < kSeek; ++i)
        biasWindow[static_cast<std::size_t>(i)] = 1.0f - static_cast<float>(std::log(static_cast<double>(i - 4))) * factor;
}

bool PitchTracker::analysisDue() const noexcept
{
    // Counted rather than read off the ring position: a call whose length is no multiple of the
    // hop would otherwise move the position off every hop boundary for good.
    return samplesSinceAnalysis >= kHop;
}

void PitchTracker::processSamples(const float* input, std::int32_t count) noexcept
{
    if (analysisDue())
        analyseFrame();
    appendSamples(input, count);
}

void PitchTracker::appendSamples(const float* input, std::int32_t count) noexcept
{
    for (std::int32_t i = 0; i < count; ++i)
    {
        ringBuffer[static_cast<std::size_t>(ringIndex)] = input[i];
        ringBuffer[static_cast<std::size_t>(ringIndex + N)] = input[i];
        ringIndex = (ringIndex + 1) & (N - 1);
    }
    samplesSinceAnalysis = std::min(kHop, samplesSinceAnalysis + std::min(count, kHop));
    samplesSinceEmptied = std::min(kRefill, samplesSinceEmptied + std::min(count, kRefill));
}

void PitchTracker::processSamplesTogether(std::span<PitchTracker* const> trackers, std::span<const float* const> inputs,
                                          std::span<const std::int32_t> counts) noexcept
{
    constexpr std::size_t kHalf = maxTogether / 2;
    std::array<PitchTracker*, maxTogether> due{};
    std::size_t dueCount = 0;
    for (PitchTracker* tracker : trackers)
        if (tracker->analysisDue())
            due[dueCount++] = tracker;

    if (dueCount == 1)
        due[0]->analyseFrame();
    if (dueCount > 1)
    {
        // Spare lanes repeat the first tracker; their results are dropped.
        std::array<std::array<const PitchTracker*, kHalf>, 2> sources{};
        std::array<std::array<float*, kHalf>, 2> buffers{};
        std::array<std::array<float*, kHalf>, 2> spectra{};
        std::array<float, N> spareBuffer;
        std::array<float, N / 2> spareSpectrum;
        for (std::size_t lane = 0; lane < maxTogether; ++lane)
        {
            const bool used = lane < dueCount;
            PitchTracker* tracker = due[used ? lane : 0];
            sources[lane / kHalf][lane % kHalf] = tracker;
            buffers[lane / kHalf][lane % kHalf] = used ? tracker->analysisBuffer.data() : spareBuffer.data();
            spectra[lane / kHalf][lane % kHalf] = used ? tracker->spectrum.data() : spareSpectrum.data();
        }

        // Vectors may be read and written through their element type.
        std::array<Float8, N> frames;
        auto* frameLanes = reinterpret_cast<float*>(frames.data());
        for (std::size_t half = 0; half < 2; ++half)
        {
            std::array<const float*, kHalf> samples{};
            for (std::size_t k = 0; k < kHalf; ++k)
                samples[k] = sources[half][k]->frame();
            interleave(samples, frameLanes + half * kHalf, N, maxTogether);
        }

        std::array<Float8, L> values;
        std::array<Float8, N / 2> spectrum;
        for (std::size_t j = 0; j < static_cast<std::size_t>(N); ++j)
            values[j] = kFrameScale * frames[j];
        std::fill(values.begin() + N, values.end(), Float8{});
        autocorrelate(values.data(), spectrum.data());
        normaliseInPlace(values.data(), [&frames](std::int32_t j) { return frames[static_cast<std::size_t>(j)]; });

        // The later steps read the first N values only; the rest of a tracker's buffer is scratch.
        auto* valueLanes = reinterpret_cast<float*>(values.data());
        auto* spectrumLanes = reinterpret_cast<float*>(spectrum.data());
        for (std::size_t half = 0; half < 2; ++half)
        {
            deinterleave(valueLanes + half * kHalf, buffers[half], N, maxTogether);
            deinterleave(spectrumLanes + half * kHalf, spectra[half], N / 2, maxTogether);
        }
        for (std::size_t lane = 0; lane < dueCount; ++lane)
            due[lane]->concludeAnalysis();
    }

    for (std::size_t t = 0; t < trackers.size(); ++t)
        trackers[t]->appendSamples(inputs[t], counts[t]);
}

void PitchTracker::analyseFrame() noexcept
{
    fillFrame();
    computeAutocorrelation();
    finishAnalysis();
}

void PitchTracker::fillFrame() noexcept
{
    for (std::int32_t j = 0; j < N; ++j)
        analysisBuffer[static_cast<std::size_t>(j)] = kFrameScale * frame()[j];
    std::fill(analysisBuffer.begin() + N, analysisBuffer.end(), 0.0f);
}

void PitchTracker::finishAnalysis() noexcept
{
    normaliseAutocorrelation();
    concludeAnalysis();
}

void PitchTracker::concludeAnalysis() noexcept
{
    samplesSinceAnalysis = 0;
    refilled = refilled || samplesSinceEmptied == kRefill;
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
    autocorrelate(analysisBuffer.data(), spectrum.data());
}

void PitchTracker::normaliseAutocorrelation() noexcept
{
    normaliseInPlace(analysisBuffer.data(), [samples = frame()](std::int32_t j) { return samples[j]; });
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
