#pragma once

#include "dsp/Float4.h"
#include "dsp/Float8.h"

namespace tonquil
{
/** Longest transform the twiddle tables cover; lengths are powers of two up to it. */
inline constexpr int kMaxTransformLength = 128;

/** Unnormalised fast Hartley transform in place, natural order in and out:
    H[k] = Σ data[j]·(cos(2πjk/n) + sin(2πjk/n)). Applied twice it yields n
    times the input. Reads constant tables built at start-up; evaluates no
    trigonometric function and keeps no state between calls. */
void hartleyTransform(float* data, int n) noexcept;

/** Four or eight transforms at once, one per lane, each bit for bit the one above. */
void hartleyTransform(Float4* data, int n) noexcept;
void hartleyTransform(Float8* data, int n) noexcept;

/** Real DFT in place. Afterwards data[0] = X[0], data[n/2] = X[n/2] and, for
    0 < k < n/2, data[k] = Re X[k] and data[n−k] = −Im X[k]. */
void realForwardFft(int n, float* data) noexcept;

/** Four or eight transforms at once, one per lane, each bit for bit the one above. */
void realForwardFft(int n, Float4* data) noexcept;
void realForwardFft(int n, Float8* data) noexcept;

/** Inverse of realForwardFft, unscaled: applied to its output it yields n times the input. */
void realInverseFft(int n, float* data) noexcept;
} // namespace tonquil
