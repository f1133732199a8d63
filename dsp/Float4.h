#pragma once

#include <cmath>
#include <cstring>

namespace tonquil
{
/** Four single-precision lanes, each computed exactly as the same scalar
    expression would be: +, −, × and ÷ act lane by lane with IEEE rounding. The
    engine builds with contraction off, so a product and a sum never fuse. */
using Float4 = float __attribute__((vector_size(16)));

inline Float4 broadcast(float x) noexcept
{
    return Float4{x, x, x, x};
}

inline Float4 loadFloat4(const float* source) noexcept
{
    Float4 v;
    std::memcpy(&v, source, sizeof v);
    return v;
}

inline void storeFloat4(float* destination, Float4 v) noexcept
{
    std::memcpy(destination, &v, sizeof v);
}

/** Correctly rounded, like std::sqrt, in every lane. */
inline Float4 squareRoot(Float4 v) noexcept
{
#if defined(__SSE__)
    return __builtin_ia32_sqrtps(v);
#else
    return Float4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

inline float squareRoot(float x) noexcept
{
    return std::sqrt(x);
}

/** Swaps rows and columns of the 4 × 4 matrix whose rows are a, b, c and d. */
inline void transpose(Float4& a, Float4& b, Float4& c, Float4& d) noexcept
{
    const Float4 abLow = __builtin_shufflevector(a, b, 0, 4, 1, 5);
    const Float4 abHigh = __builtin_shufflevector(a, b, 2, 6, 3, 7);
    const Float4 cdLow = __builtin_shufflevector(c, d, 0, 4, 1, 5);
    const Float4 cdHigh = __builtin_shufflevector(c, d, 2, 6, 3, 7);
    a = __builtin_shufflevector(abLow, cdLow, 0, 1, 4, 5);
    b = __builtin_shufflevector(abLow, cdLow, 2, 3, 6, 7);
    c = __builtin_shufflevector(abHigh, cdHigh, 0, 1, 4, 5);
    d = __builtin_shufflevector(abHigh, cdHigh, 2, 3, 6, 7);
}
} // namespace tonquil
