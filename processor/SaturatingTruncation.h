#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

/** Converts to int by truncation toward zero, like a plain cast, for every value a plain cast
    is defined for. Values beyond the int range (host-given rates, levels divided by a zero or
    negative sensitivity) stick to the nearest end of the range, and NaN gives 0, where a plain
    cast would be undefined. */
template <typename Real>
std::int32_t truncateToInt (Real value) noexcept
{
    if (std::isnan (value))
        return 0;

    constexpr auto lowest = static_cast<Real> (std::numeric_limits<std::int32_t>::min());
    constexpr auto beyondHighest = -lowest;   // 2^31, exact in float and double

    if (value <= lowest)
        return std::numeric_limits<std::int32_t>::min();

    if (value >= beyondHighest)
        return std::numeric_limits<std::int32_t>::max();

    return static_cast<std::int32_t> (value);
}
