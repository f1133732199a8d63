#pragma once

namespace tonquil
{
/** Eight single-precision lanes, computed lane by lane like Float4: one
    register where the processor has 256-bit vectors, two halves elsewhere.
    Values of this type are passed by pointer between files, never by value:
    the calling convention for them differs with and without AVX. */
using Float8 = float __attribute__((vector_size(32)));
} // namespace tonquil
