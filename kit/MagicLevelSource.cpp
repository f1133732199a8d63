/*
 * Keeps the RMS and held peak of each channel for meters: pushSamples measures each block into a
 * channel record, and the getters read those values through relaxed atomics. Only channels
 * allotted by setupSource, which also sets the hold time, are measured or read; the getters return
 * 0 for any other channel.
 */
#include "kit/MagicLevelSource.h"

#include <cmath>

namespace foleys
{

void MagicLevelSource::setupSource (int newNumChannels, double sampleRate, int peakHoldMs)
{
    const auto count = std::max (0, newNumChannels);
    const auto oldCount = numChannels.load();

    if (count != oldCount)
    {
        auto newRecords = std::make_unique<ChannelRecord[]> (static_cast<size_t> (count));

        for (int channel = 0; channel < std::min (count, oldCount); ++channel)
        {
            newRecords[channel].rms.store (records[channel].rms.load());
            newRecords[channel].max.store (records[channel].max.load());
            newRecords[channel].holdRemaining = records[channel].holdRemaining;
        }

        // Zeroing the count first makes readers see no channels while the record array is swapped.
        numChannels.store (0);
        records = std::move (newRecords);
        numChannels.store (count);
    }

    // Example: 48000 Hz and a 500 ms hold give 24000 samples; a negative rate or hold time gives
    // 0.
    holdSamples = static_cast<int> (std::lround (std::max (0.0, sampleRate * std::max (0, peakHoldMs) / 1000.0)));
}

void MagicLevelSource::pushSamples (const juce::AudioBuffer<float>& buffer)
{
    const auto numSamples = buffer.getNumSamples();
    if (numSamples <= 0)
        return;

    const auto channels = std::min (buffer.getNumChannels(), numChannels.load (std::memory_order_relaxed));

    for (int channel = 0; channel < channels; ++channel)
        measure (records[channel], buffer.getReadPointer (channel), numSamples);
}

void MagicLevelSource::measure (ChannelRecord& record, const float* samples, int numSamples) const
{
    auto peak = 0.0f;
    auto sumOfSquares = 0.0;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto sample = samples[i];
        // Non-finite samples are skipped, but they still count in the divisor below.
        if (! std::isfinite (sample))
            continue;

        peak = std::max (peak, std::abs (sample));
        sumOfSquares += static_cast<double> (sample) * sample;
    }

    // Example: the samples 1, -1, 0, 0 give sqrt(2 / 4), about 0.707; numSamples is above zero
    // because pushSamples checks it.
    record.rms.store (static_cast<float> (std::sqrt (sumOfSquares / numSamples)), std::memory_order_relaxed);

    // A new peak restarts the hold; once the hold has run out the display falls to the
    // peak of the current block.
    record.holdRemaining -= numSamples;
    // With 24000 hold samples and 512-sample blocks, a peak that no higher one replaces falls on
    // the 47th block after it; a hold of 0 makes every block show its own peak.
    if (peak >= record.max.load (std::memory_order_relaxed) || record.holdRemaining <= 0)
    {
        record.max.store (peak, std::memory_order_relaxed);
        record.holdRemaining = holdSamples;
    }
}

float MagicLevelSource::getRMSvalue (int channel) const
{
    if (channel < 0 || channel >= numChannels.load (std::memory_order_relaxed))
        return 0.0f;

    return records[channel].rms.load (std::memory_order_relaxed);
}

float MagicLevelSource::getMaxValue (int channel) const
{
    if (channel < 0 || channel >= numChannels.load (std::memory_order_relaxed))
        return 0.0f;

    return records[channel].max.load (std::memory_order_relaxed);
}

int MagicLevelSource::getNumChannels() const
{
    return numChannels.load (std::memory_order_relaxed);
}

int MagicLevelSource::getHoldSamples() const
{
    return holdSamples;
}

} // namespace foleys
