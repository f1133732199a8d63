#pragma once

#include "tools/synth/PluckedGuitar.h"

#include <JuceHeader.h>

#include <cstdint>

namespace tonquil::test
{
/** What a host feeds the processor: plucked strings on the string channels, one after the
    other up the neck, over the pickup's faint hiss, and a steady two-tone signal on the
    pass-through channels 1 and 2. Every sample is a finite, normal float (or zero). */
class HostSignal
{
public:
    explicit HostSignal (double sampleRate, double seconds = 2.0);

    /** Overwrites every channel of block with the signal's next block.getNumSamples() frames. */
    void fill (juce::AudioBuffer<float>& block);

    static constexpr int passThroughChannels = 2;

private:
    double sampleRate;
    synth::PluckedGuitar guitar;
    std::int64_t frame = 0;
};
}
