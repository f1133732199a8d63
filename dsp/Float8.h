#pragma once

#include "dsp/Float4.h"

namespace tonquil
{
/** Eight single-precision lanes, computed lane by lane like Float4: one
    register where the processor has 256-bit vectors, two halves elsewhere.
    The calling convention for them differs with and without AVX, so they are
    passed by pointer between files, and every function that takes or returns
    one by value is always inlined: code built for AVX2 may call it, and a call
    that stayed a call would pass the vector where the callee does not look. */
using Float8 = float __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Float8 join(Float4 low, Float4 high) noexcept
{
    return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}

[[gnu::always_inline]] inline Float4 lowHalf(Float8 v) noexcept
{
    return __builtin_shufflevector(v, v, 0, 1, 2, 3);
}

[[gnu::always_inline]] inline Float4 highHalf(Float8 v) noexcept
{
    return __builtin_shufflevector(v, v, 4, 5, 6, 7);
}
} // namespace tonquil
