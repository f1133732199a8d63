#pragma once

#include <cstdint>

namespace tonquil
{
/** Three-lobe Lanczos kernel, 3·sin(πx)·sin(πx/3) / (πx)²; 1 at 0, 0 outside (−3, 3). */
float lanczosKernel(float x) noexcept;

/** Resamples a block on its own, without history from earlier blocks.

    When the output is shorter than the input the kernel is stretched by the
    ratio so that it spans three output samples on either side. Each output is
    normalised by its weight sum, so windows cut at the block edges keep a
    constant a constant. input and output may be the same buffer (or must not
    overlap at all); every output is computed from the input as it stood when
    the call began. An output length of 0 writes nothing; an input length of 0
    writes zeros. Allocates nothing.
*/
void lanczosResample(const float* input, std::uint64_t inputLength, float* output,
                     std::uint64_t outputLength) noexcept;
} // namespace tonquil
