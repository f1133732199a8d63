/*
 * Sorts its own copy and picks the value at the nearest rank: fraction 0.5 of four values gives
 * rank 2, the second smallest, and fraction 0 is clamped to the smallest.
 */
#include "bench/notes/Percentile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tonquil::bench
{
double percentile (std::vector<double> values, double fraction)
{
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();

    std::sort (values.begin(), values.end());
    const auto rank = static_cast<std::size_t> (std::ceil (fraction * static_cast<double> (values.size())));
    return values[std::max<std::size_t> (rank, 1) - 1];
}
}
