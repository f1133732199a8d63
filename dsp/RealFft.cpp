#include "dsp/RealFft.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>

namespace tonquil
{
namespace
{
constexpr int kMaxPasses = std::countr_zero(static_cast<unsigned>(kMaxTransformLength));

// cos and sin of 2πk/length for 0 < k < length/4, per pass, in the order a
// pass reads them. Each value is the one of the full 128-point table at
// k·(128/length), so every transform length sees the same twiddle bits.
struct PassTwiddles
{
    std::array<float, kMaxTransformLength / 4> cosine{};
    std::array<float, kMaxTransformLength / 4> sine{};
};

std::array<PassTwiddles, kMaxPasses + 1> makeTwiddles()
{
    std::array<PassTwiddles, kMaxPasses + 1> passes;
    for (int pass = 3; pass <= kMaxPasses; ++pass)
    {
        const int length = 1 << pass;
        const int stride = kMaxTransformLength / length;
        auto& twiddles = passes[static_cast<std::size_t>(pass)];
        for (int k = 1; k < length / 4; ++k)
        {
            const int j = k * stride;
            const double angle = 2.0 * std::numbers::pi * j / kMaxTransformLength;
            twiddles.cosine[static_cast<std::size_t>(k)] = static_cast<float>(std::cos(angle));
            twiddles.sine[static_cast<std::size_t>(k)] = static_cast<float>(std::sin(angle));
        }
    }
    return passes;
}

// Built once when the program starts, read-only afterwards, so engines on
// several audio threads may transform at the same time.
const std::array<PassTwiddles, kMaxPasses + 1> kTwiddles = makeTwiddles();

/** The index pairs (i, j), i < j, that the bit-reversal permutation of n swaps. */
template <int n>
struct BitReversal
{
    std::array<std::pair<std::uint8_t, std::uint8_t>, n / 2> pairs{};
    int count = 0;

    constexpr BitReversal()
    {
        for (int i = 1, j = 0; i < n; ++i)
        {
            int bit = n >> 1;
            for (; (j & bit) != 0; bit >>= 1)
                j ^= bit;
            j |= bit;
            if (i < j)
                pairs[static_cast<std::size_t>(count++)] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j)};
        }
    }
};

/** One pass: merges the transforms E (first half) and O (second half) of
    every block of the given length: H[k] = E[k] + cos·O[k] + sin·O[half − k],
    H[k + half] = E[k] − (…). */
template <int n, int length>
void mergePass(float* data) noexcept
{
    constexpr int half = length / 2;
    constexpr int quarter = length / 4;
    for (int base = 0; base < n; base += length)
    {
        float* block = data + base;
        const float e0 = block[0];
        const float o0 = block[half];
        block[0] = e0 + o0;
        block[half] = e0 - o0;
        if constexpr (quarter > 0)
        {
            const float eq = block[quarter];
            const float oq = block[half + quarter];
            block[quarter] = eq + oq;
            block[half + quarter] = eq - oq;
            const auto& twiddles = kTwiddles[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(length)))];
            for (int k = 1; k < quarter; ++k)
            {
                const float c = twiddles.cosine[static_cast<std::size_t>(k)];
                const float s = twiddles.sine[static_cast<std::size_t>(k)];
                const float oK = block[half + k];
                const float oMirror = block[length - k];
                const float t1 = c * oK + s * oMirror;
                const float t2 = s * oK - c * oMirror;
                const float eK = block[k];
                const float eMirror = block[half - k];
                block[k] = eK + t1;
                block[half + k] = eK - t1;
                block[half - k] = eMirror + t2;
                block[length - k] = eMirror - t2;
            }
        }
    }
}

// Lengths are compile-time constants here, so every loop has a fixed count.
template <int n>
void transform(float* data) noexcept
{
    static constexpr BitReversal<n> reversal;
    for (int p = 0; p < reversal.count; ++p)
        std::swap(data[reversal.pairs[static_cast<std::size_t>(p)].first],
                  data[reversal.pairs[static_cast<std::size_t>(p)].second]);
    [data]<int... pass>(std::integer_sequence<int, pass...>)
    { (mergePass<n, 2 << pass>(data), ...); }(std::make_integer_sequence<int, std::countr_zero(static_cast<unsigned>(n))>());
}
} // namespace

void hartleyTransform(float* data, int n) noexcept
{
    switch (n)
    {
        case 2: transform<2>(data); break;
        case 4: transform<4>(data); break;
        case 8: transform<8>(data); break;
        case 16: transform<16>(data); break;
        case 32: transform<32>(data); break;
        case 64: transform<64>(data); break;
        case 128: transform<128>(data); break;
        default: break;
    }
}

void realForwardFft(int n, float* data) noexcept
{
    hartleyTransform(data, n);
    for (int k = 1; k < n / 2; ++k)
    {
        const float h = data[k];
        const float hMirror = data[n - k];
        data[k] = (h + hMirror) * 0.5f;
        data[n - k] = (h - hMirror) * 0.5f;
    }
}

void realInverseFft(int n, float* data) noexcept
{
    for (int k = 1; k < n / 2; ++k)
    {
        const float re = data[k];
        const float negIm = data[n - k];
        data[k] = re + negIm;
        data[n - k] = re - negIm;
    }
    hartleyTransform(data, n);
}
} // namespace tonquil
