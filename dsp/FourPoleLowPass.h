#pragma once

#include "dsp/FourPoleCascade.h"

namespace tonquil
{
/** Fourth-order Butterworth low-pass made of two direct-form-II sections.

    Resonance divides both sections' damping. The numerators stay 1, 2, 1 and
    one common input gain is applied, so the cascade passes 0 Hz with a gain of
    0.5 rather than 1. Single precision throughout.
*/
struct FourPoleLowPass
{
    FourPoleLowPass() noexcept;

    /** Sets the rate constants and cut-off limits; the coefficients of the old
        rate stay in force until the next setCutoffResonance. */
    void setSampleRate(float fs) noexcept;

    /** Cut-off is clamped to minCutoff..maxCutoff, resonance to 0..1. The state is kept. */
    void setCutoffResonance(float cutoff, float resonance) noexcept;

    float tick(float x) noexcept
    {
        FourPoleCascade<float> cascade = sections();
        const float y = cascade.tick(x);
        keepState(cascade);
        return y;
    }

    /** Coefficients and state, to run one or several filters side by side. */
    FourPoleCascade<float> sections() const noexcept
    {
        return {inputGain,    stage1A1,     stage1A2,     stage2A1,    stage2A2,
                stage1State1, stage1State2, stage2State1, stage2State2};
    }

    /** Takes over the state that a run of sections() arrived at. */
    void keepState(const FourPoleCascade<float>& cascade) noexcept
    {
        stage1State1 = cascade.stage1State1;
        stage1State2 = cascade.stage1State2;
        stage2State1 = cascade.stage2State1;
        stage2State2 = cascade.stage2State2;
    }

    /** False once a non-finite sample or coefficient has reached the state. */
    bool hasFiniteState() const noexcept;

    /** Forgets the past: used only to recover from a non-finite state. */
    void clearState() noexcept;

    float fourFsSquared = 0.0f;
    float eightFsSquared = 0.0f;
    float twoFs = 0.0f;
    float piOverFs = 0.0f;
    float stage1A1 = 0.0f;
    float stage1A2 = 0.0f;
    float stage2A1 = 0.0f;
    float stage2A2 = 0.0f;
    float stage1State1 = 0.0f;
    float stage1State2 = 0.0f;
    float stage2State1 = 0.0f;
    float stage2State2 = 0.0f;
    float inputGain = 0.0f;
    float minCutoff = 0.0f;
    float maxCutoff = 0.0f;
};
} // namespace tonquil
