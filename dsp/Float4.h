#pragma once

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
} // namespace tonquil
