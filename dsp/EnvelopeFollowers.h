#pragma once

#include "dsp/Float4.h"

namespace tonquil
{
/** The three level followers of one string (T = float) or of one string per
    lane (T = Float4 or Float8): "amp3" and "amp2" smooth the gain-weighted power with a
    pole each, "Amplitude" smooths the root of the power smoothed by rmsPole. */
template <typename T>
struct EnvelopeFollowers
{
    // Carried from block to block.
    T amp3Power{};
    T amp2Power{};
    T rmsPower{};
    T amplitudeState{};

    // Fixed for one block, from the controls read at its start.
    T amp3Pole{};
    T amp2Pole{};
    T ampPole{};
    T gainSquared{};
    T rmsGain{};
    T rmsPole{};

    [[gnu::always_inline]] void follow(T x) noexcept
    {
        const T p = (x * x) * gainSquared;
        amp3Power = amp3Pole * amp3Power + (1.0f - amp3Pole) * p;
        amp2Power = amp2Pole * amp2Power + (1.0f - amp2Pole) * p;
        rmsPower = rmsPole * rmsPower + (x * x) * rmsGain;
        amplitudeState = squareRoot(rmsPower) * (1.0f - ampPole) + ampPole * amplitudeState;
    }

    [[gnu::always_inline]] T amp3() const noexcept { return squareRoot(amp3Power); }
    [[gnu::always_inline]] T amp2() const noexcept { return squareRoot(amp2Power); }
};
} // namespace tonquil
