#pragma once

#include "dsp/Float4.h"

namespace tonquil
{
/** Eight single-precision lanes, computed lane by lane like Float4. One
    register where the processor has 256-bit vectors, two halves elsewhere. */
using Float8 = float __attribute__((vector_size(32)));

inline Float8 join(Float4 low, Float4 high) noexcept
{
    return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}

inline Float4 lowHalf(Float8 v) noexcept
{
    return __builtin_shufflevector(v, v, 0, 1, 2, 3);
}

inline Float4 highHalf(Float8 v) noexcept
{
    return __builtin_shufflevector(v, v, 4, 5, 6, 7);
}
} // namespace tonquil
