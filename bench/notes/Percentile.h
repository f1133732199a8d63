#pragma once

#include <vector>

namespace tonquil::bench
{
/** The nearest-rank percentile: the smallest value with at least fraction (0 to 1) of the values
    at or below it; NaN when there are none. */
double percentile (std::vector<double> values, double fraction);
}
