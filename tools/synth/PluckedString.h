#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace tonquil::synth
{
/**
    One guitar string as a Karplus–Strong loop: a delay line filled with a
    noise burst at each pluck, fed back through a two-point average (the
    string's losses) and a first-order all-pass that tunes the loop to a
    fractional period, so every note lands within a few cents.
*/
class PluckedString
{
public:
    /** lowestFrequency sizes the delay line; plucks below it are clamped to it. */
    PluckedString (double sampleRate, double lowestFrequency, std::uint32_t seed);

    /** Starts a new note; whatever the string still sounded is replaced. */
    void pluck (double frequency, float amplitude);

    /** The player's hand mutes the string: the sound dies within about 30 ms. */
    void damp();

    float nextSample();

private:
    void setDecayTime (double secondsTo60dB);

    double sampleRate;
    std::vector<float> delayLine;
    std::size_t loopLength = 1;
    std::size_t writeIndex = 0;
    double frequency = 0.0;
    float loopGain = 0.0f;
    float allPassCoefficient = 0.0f;
    float allPassInput = 0.0f;
    float allPassOutput = 0.0f;
    float previousSample = 0.0f;
    std::minstd_rand noise;
};
}
