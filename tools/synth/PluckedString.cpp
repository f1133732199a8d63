#include "tools/synth/PluckedString.h"

#include <algorithm>
#include <cmath>

namespace tonquil::synth
{
namespace
{
// The all-pass is well behaved for delays between 0.1 and 1.1 samples, so
// the integer part of the loop leaves at least this much to it.
constexpr double kMinimumAllPassDelay = 0.1;
// The two-point average delays the loop by half a sample.
constexpr double kAverageDelay = 0.5;
// Sustain of an open low string; higher notes die away faster, as on a guitar.
constexpr double kLowNoteDecaySeconds = 6.0;
constexpr double kDecayReferenceFrequency = 82.0;
constexpr double kDampedDecaySeconds = 0.03;
}

PluckedString::PluckedString (double rate, double lowestFrequency, std::uint32_t seed)
    : sampleRate (rate),
      delayLine (static_cast<std::size_t> (std::ceil (rate / lowestFrequency)) + 2, 0.0f),
      noise (seed)
{
}

void PluckedString::pluck (double newFrequency, float amplitude)
{
    const auto longestPeriod = static_cast<double> (delayLine.size() - 2);
    const auto period = std::min (sampleRate / newFrequency, longestPeriod);
    const auto integerDelay = std::floor (period - kAverageDelay - kMinimumAllPassDelay);
    const auto fraction = period - kAverageDelay - integerDelay;

    loopLength = static_cast<std::size_t> (integerDelay);
    allPassCoefficient = static_cast<float> ((1.0 - fraction) / (1.0 + fraction));
    frequency = newFrequency;
    setDecayTime (kLowNoteDecaySeconds * std::sqrt (kDecayReferenceFrequency / newFrequency));

    // A noise burst without DC, so the string rings around zero.
    std::uniform_real_distribution<float> burst (-1.0f, 1.0f);
    auto mean = 0.0f;

    for (std::size_t i = 0; i < loopLength; ++i)
    {
        delayLine[i] = burst (noise);
        mean += delayLine[i];
    }

    mean /= static_cast<float> (loopLength);

    for (std::size_t i = 0; i < loopLength; ++i)
        delayLine[i] = (delayLine[i] - mean) * amplitude;

    writeIndex = 0;
    allPassInput = allPassOutput = previousSample = 0.0f;
}

void PluckedString::damp()
{
    setDecayTime (kDampedDecaySeconds);
}

void PluckedString::setDecayTime (double secondsTo60dB)
{
    if (frequency <= 0.0)
        return;

    // The loop runs once per period; 60 dB is a factor of 1000.
    const auto periodsTo60dB = secondsTo60dB * frequency;
    loopGain = static_cast<float> (std::pow (1.0e-3, 1.0 / periodsTo60dB));
}

float PluckedString::nextSample()
{
    const auto out = delayLine[writeIndex];
    const auto averaged = 0.5f * (out + previousSample) * loopGain;
    previousSample = out;

    const auto tuned = allPassCoefficient * (averaged - allPassOutput) + allPassInput;
    allPassInput = averaged;
    allPassOutput = tuned;

    delayLine[writeIndex] = tuned;
    writeIndex = (writeIndex + 1) % loopLength;
    return out;
}
}
