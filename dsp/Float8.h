#pragma once

namespace tonquil
{
/** Eight single-precision lanes, computed lane by lane like Float4: one
    register where the processor has 256-bit vectors, two halves elsewhere.
    The calling convention for them differs with and without AVX, so they are
    passed by pointer between files, and every function that takes or returns
    one by value is always inlined: code built for AVX2 may call it, and a call
    that stayed a call would pass the vector where the callee does not look. */
using Float8 = float __attribute__((vector_size(32)));
} // namespace tonquil
