#pragma once

namespace tonquil
{
/** The two direct-form-II sections of the four-pole low-pass, higher Q first,
    for one filter (T = float) or one filter per lane (T = Float4 or Float8). Each lane
    evaluates the same expressions in the same order as the scalar filter. */
template <typename T>
struct FourPoleCascade
{
    T inputGain;
    T stage1A1;
    T stage1A2;
    T stage2A1;
    T stage2A2;
    T stage1State1;
    T stage1State2;
    T stage2State1;
    T stage2State2;

    [[gnu::always_inline]] T tick(T x) noexcept
    {
        const T w = (x * inputGain - stage1A1 * stage1State1) - stage1A2 * stage1State2;
        const T u = (2.0f * stage1State1 + w) + stage1State2;
        const T v = (u - stage2A1 * stage2State1) - stage2A2 * stage2State2;
        const T y = (2.0f * stage2State1 + v) + stage2State2;
        stage1State2 = stage1State1;
        stage1State1 = w;
        stage2State2 = stage2State1;
        stage2State1 = v;
        return y;
    }
};
} // namespace tonquil
