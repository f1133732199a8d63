#pragma once

#include <JuceHeader.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace tonquil::test
{
/** What a strict host accepts in an output: finite samples, none of them subnormal. */
inline bool isCleanSample (float sample)
{
    const auto kind = std::fpclassify (sample);
    return kind == FP_NORMAL || kind == FP_ZERO;
}

/** The first unclean sample among the first numChannels channels, described for a failure
    message; nothing when every sample is clean. */
inline std::optional<std::string> findUncleanSample (const juce::AudioBuffer<float>& buffer, int numChannels)
{
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (const auto sample = buffer.getSample (channel, i); ! isCleanSample (sample))
                return "channel " + std::to_string (channel + 1) + " frame " + std::to_string (i)
                     + " holds " + std::to_string (sample);

    return std::nullopt;
}

/** True when channel of processed holds exactly the bits that the same channel of sent held. */
inline bool channelPassedUnchanged (const juce::AudioBuffer<float>& sent, const juce::AudioBuffer<float>& processed, int channel)
{
    const auto bytes = sizeof (float) * static_cast<size_t> (sent.getNumSamples());
    return sent.getNumSamples() == processed.getNumSamples()
        && std::memcmp (sent.getReadPointer (channel), processed.getReadPointer (channel), bytes) == 0;
}
}
