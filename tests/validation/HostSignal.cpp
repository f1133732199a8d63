/*
 * Builds the test input: a plucked-guitar render on each channel of a block, then pure sines
 * written over the first two channels, with a frame counter carrying time from one block to the
 * next.
 */
#include "tests/validation/HostSignal.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace tonquil::test
{
namespace
{
constexpr double pluckIntervalSeconds = 0.25;
constexpr double ringSeconds = 0.2;
constexpr float pluckStrength = 0.4f;
constexpr float hissRms = 1.0e-4f;
constexpr std::uint32_t hissSeed = 7u;
constexpr int fretStep = 3;

constexpr double passThroughAmplitude = 0.25;
constexpr double passThroughFrequencies[] { 110.0, 173.0 };

std::vector<synth::Pluck> plucksUpTheNeck (double sampleRate, double seconds)
{
    const auto interval = static_cast<std::int64_t> (pluckIntervalSeconds * sampleRate);
    const auto ring = static_cast<std::int64_t> (ringSeconds * sampleRate);
    const auto count = static_cast<int> (seconds / pluckIntervalSeconds);
    std::vector<synth::Pluck> plucks;

    // Each string gets seconds / 0.25 plucks, 0.25 s apart and offset by s sevenths of that
    // interval, its fret climbing by three and wrapping past the highest fret; at 48000 Hz the
    // interval is 12000 frames, so string 2 first sounds at frame 3428, and each pluck rings for
    // 9600 frames.
    for (int s = 1; s <= synth::kNumStrings; ++s)
        for (int i = 0; i < count; ++i)
            plucks.push_back ({ s, synth::noteAtFret (s, (i * fretStep) % (synth::kHighestFret + 1)),
                                i * interval + s * interval / 7, ring, pluckStrength });

    return plucks;
}
}

HostSignal::HostSignal (double rate, double seconds)
    : sampleRate (rate),
      guitar (rate, plucksUpTheNeck (rate, seconds), hissRms, hissSeed)
{
}

void HostSignal::fill (juce::AudioBuffer<float>& block)
{
    const auto frames = block.getNumSamples();
    block.clear();
    guitar.render (block.getArrayOfWritePointers(), block.getNumChannels(), frames);

    // jmin keeps a buffer with fewer channels from being written past its end.
    for (int channel = 0; channel < juce::jmin (passThroughChannels, block.getNumChannels()); ++channel)
    {
        auto* samples = block.getWritePointer (channel);
        const auto step = 2.0 * std::numbers::pi * passThroughFrequencies[channel] / sampleRate;

        for (int i = 0; i < frames; ++i)
            samples[i] = static_cast<float> (passThroughAmplitude * std::sin (step * static_cast<double> (frame + i)));
    }

    frame += frames;
}
}
