/*
 * Probes the processor for AVX2 once, at static initialisation, and returns that cached answer.
 */
#include "dsp/WideVectors.h"

namespace tonquil
{
namespace
{
const bool kWideVectors = []
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
} // namespace

bool hasWideVectors() noexcept
{
    return kWideVectors;
}
} // namespace tonquil
