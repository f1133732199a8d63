#pragma once

#include "dsp/Float4.h"
#include "dsp/Float8.h"

namespace tonquil
{
// The two halves of an eight-lane vector, and the joining of two halves. They pass
// Float8 by value, so only files built with -Wno-psabi include them (see Float8.h).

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
