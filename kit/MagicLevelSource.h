#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <memory>

namespace foleys
{

/**
    Measures the peak (with hold) and the RMS of every channel of the blocks that the
    audio thread pushes, for level meters on the message thread.

    setupSource runs at prepare time and is the only place that allocates; it must not
    run at the same time as pushSamples or a reader. pushSamples takes no lock and
    allocates nothing; readers see each value whole through relaxed atomics.
*/
class MagicLevelSource
{
public:
    MagicLevelSource() = default;

    /** Keeps one record per channel: records for new channels start at zero, surplus
        records are dropped. A peak is held for sampleRate * peakHoldMs / 1000 samples,
        rounded to the nearest integer. */
    void setupSource (int numChannels, double sampleRate, int peakHoldMs);

    /** Measures channels up to the set-up count; further channels of the buffer are
        ignored, and set-up channels the buffer lacks keep their values. Non-finite
        samples count as silence. */
    void pushSamples (const juce::AudioBuffer<float>& buffer);

    float getRMSvalue (int channel) const;   // 0 for a channel not set up
    float getMaxValue (int channel) const;   // held peak; 0 for a channel not set up
    int getNumChannels() const;
    int getHoldSamples() const;

private:
    struct ChannelRecord
    {
        std::atomic<float> rms { 0.0f };
        std::atomic<float> max { 0.0f };
        int holdRemaining = 0;
    };

    void measure (ChannelRecord& record, const float* samples, int numSamples) const;

    std::unique_ptr<ChannelRecord[]> records;
    std::atomic<int> numChannels { 0 };
    int holdSamples = 0;
};

} // namespace foleys
