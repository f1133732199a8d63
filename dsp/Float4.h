#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace tonquil
{
/** Four single-precision lanes, each computed exactly as the same scalar
    expression would be: +, −, × and ÷ act lane by lane with IEEE rounding. The
    engine builds with contraction off, so a product and a sum never fuse. */
using Float4 = float __attribute__((vector_size(16)));

/** A vector of four or eight lanes from floats at any alignment. */
template <typename Vector>
[[gnu::always_inline]] inline Vector loadVector(const float* source) noexcept
{
    Vector v;
    std::memcpy(&v, source, sizeof v);
    return v;
}

template <typename Vector>
[[gnu::always_inline]] inline void storeVector(float* destination, Vector v) noexcept
{
    std::memcpy(destination, &v, sizeof v);
}

/** Correctly rounded, like std::sqrt, for a float or in every lane of a
    vector of four or eight floats. */
template <typename Lanes>
[[gnu::always_inline]] inline Lanes squareRoot(Lanes v) noexcept
{
    if constexpr (std::is_same_v<Lanes, float>)
        return std::sqrt(v);
    else if constexpr (sizeof(Lanes) == sizeof(Float4))
    {
#if defined(__SSE__)
        return __builtin_ia32_sqrtps(v);
#else
        return Lanes{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
    }
    else
    {
        static_assert(sizeof(Lanes) == 2 * sizeof(Float4));
        const Float4 low = squareRoot(Float4(__builtin_shufflevector(v, v, 0, 1, 2, 3)));
        const Float4 high = squareRoot(Float4(__builtin_shufflevector(v, v, 4, 5, 6, 7)));
        return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
    }
}

/** Swaps rows and columns of the 4 × 4 matrix whose rows are a, b, c and d. */
[[gnu::always_inline]] inline void transpose(Float4& a, Float4& b, Float4& c, Float4& d) noexcept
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

/** Sample i of each of four channels, one per lane, goes to the four floats
    at values + i·stride; n is a multiple of 4. */
inline void interleave(const std::array<const float*, 4>& channels, float* values, std::size_t n,
                       std::size_t stride) noexcept
{
    for (std::size_t i = 0; i < n; i += 4)
    {
        Float4 a = loadVector<Float4>(channels[0] + i);
        Float4 b = loadVector<Float4>(channels[1] + i);
        Float4 c = loadVector<Float4>(channels[2] + i);
        Float4 d = loadVector<Float4>(channels[3] + i);
        transpose(a, b, c, d);
        storeVector(values + i * stride, a);
        storeVector(values + (i + 1) * stride, b);
        storeVector(values + (i + 2) * stride, c);
        storeVector(values + (i + 3) * stride, d);
    }
}

/** The inverse of interleave. */
inline void deinterleave(const float* values, const std::array<float*, 4>& channels, std::size_t n,
                         std::size_t stride) noexcept
{
    for (std::size_t i = 0; i < n; i += 4)
    {
        Float4 a = loadVector<Float4>(values + i * stride);
        Float4 b = loadVector<Float4>(values + (i + 1) * stride);
        Float4 c = loadVector<Float4>(values + (i + 2) * stride);
        Float4 d = loadVector<Float4>(values + (i + 3) * stride);
        transpose(a, b, c, d);
        storeVector(channels[0] + i, a);
        storeVector(channels[1] + i, b);
        storeVector(channels[2] + i, c);
        storeVector(channels[3] + i, d);
    }
}
} // namespace tonquil
