#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace tonquil
{
/** Autocorrelation pitch tracker over the last 64 samples of one monophonic signal.

    A plain record plus the operations on it. Each analysis normalises the
    frame's autocorrelation (the normalised square difference function), starts
    its search where that function first turns negative and takes the local
    maximum with the largest parabolically interpolated height, weighted
    towards short lags. `period` (in input samples, fractional) and `fidelity`
    (the unweighted interpolated height, about 0 to 1) hold the result of the
    last analysis that found a peak. An analysis is due once a hop of 8
    samples has arrived since the last one, whatever the lengths of the calls
    that brought them, and runs at most once per processSamples call. One
    thread at a time; allocates nothing after create.
*/
struct PitchTracker
{
    static constexpr std::int32_t frameSize = 64;
    static constexpr std::int32_t overlap = 8;
    static constexpr float bias = 0.2f;
    static constexpr float minRms = 0.0f;
    static constexpr std::int32_t transformLength = 2 * frameSize;
    static constexpr std::int32_t hop = frameSize / overlap;
    /** Lags 1 to seekLength − 1 are normalised and searched; the product is formed in single precision. */
    static constexpr std::int32_t seekLength = static_cast<std::int32_t>(static_cast<float>(frameSize) * 0.85f);

    /** The ring is emptied where the signal it hears may have been cut (a host that stops and
        resumes the stream), and what feeds the tracker takes about a hop of samples to settle on
        the signal after the cut: a refilled frame leaves them out. */
    static constexpr std::int32_t settlingLength = hop;
    static constexpr std::int32_t refillLength = frameSize + settlingLength;

    /** A new tracker with an empty ring, period and fidelity 0; null when it cannot be allocated. */
    static std::unique_ptr<PitchTracker> create();

    /** Empties and realigns the ring and makes the next call analyse; keeps period, fidelity and
        peakIndex, which until the ring has refilled still describe what was heard before. */
    void setFrameSize() noexcept;

    /** Appends count samples, analysing the ring as it stands first when an analysis is due. */
    void processSamples(const float* input, std::int32_t count) noexcept;

    static constexpr std::size_t maxTogether = 8;

    /** processSamples for up to maxTogether trackers that share nothing; those
        due an analysis compute their autocorrelations side by side, bit for
        bit as alone. */
    static void processSamplesTogether(std::span<PitchTracker* const> trackers, std::span<const float* const> inputs,
                                       std::span<const std::int32_t> counts) noexcept;

    bool analysisDue() const noexcept;
    void analyseFrame() noexcept;
    /** The first step of an analysis: the scaled, zero-padded frame in analysisBuffer. */
    void fillFrame() noexcept;
    void computeAutocorrelation() noexcept;
    /** The steps after the autocorrelation: normalise, then concludeAnalysis. */
    void finishAnalysis() noexcept;
    /** Picks the peak of the normalised function and sets period and fidelity. */
    void concludeAnalysis() noexcept;
    void normaliseAutocorrelation() noexcept;
    void pickPeak() noexcept;
    /** Sharpens a period below 8 samples from the power spectrum of the last frame. */
    float refineSmallPeriod(float roughPeriod) noexcept;
    void initBiasWindow() noexcept;

    /** The last frameSize samples, each held twice, at i and i + frameSize, so that the frame
        that starts at any ring position reads as one run of samples. */
    std::array<float, 2 * frameSize> ringBuffer{};
    std::array<float, transformLength> analysisBuffer{};
    std::array<float, frameSize / 2> spectrum{};
    std::array<float, frameSize> biasWindow{};
    std::int32_t ringIndex = 0;
    /** Samples appended since the last analysis, counted up to a hop. */
    std::int32_t samplesSinceAnalysis = hop;
    /** Samples appended since the ring was last emptied, counted up to refillLength. */
    std::int32_t samplesSinceEmptied = 0;
    /** Whether an analysis has read a frame that starts settlingLength samples or more after the
        ring was last emptied: until then a result may describe the signal from before. */
    bool refilled = false;
    std::int32_t peakIndex = 0;
    float period = 0.0f;
    float fidelity = 0.0f;

private:
    PitchTracker() = default;
    /** The frame, oldest sample first. */
    const float* frame() const noexcept { return ringBuffer.data() + ringIndex; }
    void appendSamples(const float* input, std::int32_t count) noexcept;
};

/** Offset of the parabola's vertex through values[i−1], values[i], values[i+1] from i. */
float interpolatePeakOffset(const float* values, std::int32_t i) noexcept;

/** Height of the parabola's vertex through values[i−1], values[i], values[i+1]. */
float interpolatePeakValue(const float* values, std::int32_t i) noexcept;
} // namespace tonquil
