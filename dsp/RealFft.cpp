#include "dsp/RealFft.h"

#include "dsp/Float8Halves.h"
#include "dsp/WideVectors.h"

#include <algorithm>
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

/** For every position of the bit-reversal permutation of n, the index its value comes from. */
template <int n>
struct BitReversal
{
    std::array<std::uint8_t, n> source{};

    constexpr BitReversal()
    {
        for (int i = 0; i < n; ++i)
            source[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        for (int i = 1, j = 0; i < n; ++i)
        {
            int bit = n >> 1;
            for (; (j & bit) != 0; bit >>= 1)
                j ^= bit;
            j |= bit;
            if (i < j)
            {
                source[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(j);
                source[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(i);
            }
        }
    }
};

/** One pass: merges the transforms E (first half) and O (second half) of
    every block of the given length: H[k] = E[k] + cos·O[k] + sin·O[half − k],
    H[k + half] = E[k] − (…). */
template <int n, int length, typename Value>
[[gnu::always_inline]] inline void mergePass(Value* data) noexcept
{
    constexpr int half = length / 2;
    constexpr int quarter = length / 4;
    for (int base = 0; base < n; base += length)
    {
        Value* block = data + base;
        const Value e0 = block[0];
        const Value o0 = block[half];
        block[0] = e0 + o0;
        block[half] = e0 - o0;
        if constexpr (quarter > 0)
        {
            const Value eq = block[quarter];
            const Value oq = block[half + quarter];
            block[quarter] = eq + oq;
            block[half + quarter] = eq - oq;
            const auto& twiddles = kTwiddles[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(length)))];
            for (int k = 1; k < quarter; ++k)
            {
                const float c = twiddles.cosine[static_cast<std::size_t>(k)];
                const float s = twiddles.sine[static_cast<std::size_t>(k)];
                const Value oK = block[half + k];
                const Value oMirror = block[length - k];
                const Value t1 = c * oK + s * oMirror;
                const Value t2 = s * oK - c * oMirror;
                const Value eK = block[k];
                const Value eMirror = block[half - k];
                block[k] = eK + t1;
                block[half + k] = eK - t1;
                block[half - k] = eMirror + t2;
                block[length - k] = eMirror - t2;
            }
        }
    }
}

/** The passes over blocks longer than done, shortest first. */
template <int n, int done, typename Value, int... pass>
[[gnu::always_inline]] inline void mergePasses([[maybe_unused]] Value* data,
                                               std::integer_sequence<int, pass...>) noexcept
{
    (mergePass<n, (done * 2) << pass>(data), ...);
}

constexpr int kFusedLength = 8;

// Lengths are compile-time constants here, so every loop has a fixed count.
// The permutation reads from a copy, so that it needs no swaps, and the
// passes over blocks of 2, 4 and 8 run on eight values held in registers.
// Everything down to the passes is inlined, so that a build for wider vectors
// covers it.
template <int n, typename Value>
[[gnu::always_inline]] inline void transform(Value* data) noexcept
{
    static constexpr BitReversal<n> reversal;
    constexpr int passes = std::countr_zero(static_cast<unsigned>(n));
    std::array<Value, n> input;
    std::copy_n(data, n, input.begin());
    if constexpr (n < kFusedLength)
    {
        for (int i = 0; i < n; ++i)
            data[i] = input[reversal.source[static_cast<std::size_t>(i)]];
        mergePasses<n, 1>(data, std::make_integer_sequence<int, passes>());
    }
    else
    {
        constexpr int fusedPasses = std::countr_zero(static_cast<unsigned>(kFusedLength));
        for (int group = 0; group < n; group += kFusedLength)
        {
            std::array<Value, kFusedLength> values;
            for (int m = 0; m < kFusedLength; ++m)
                values[static_cast<std::size_t>(m)] = input[reversal.source[static_cast<std::size_t>(group + m)]];
            mergePasses<kFusedLength, 1>(values.data(), std::make_integer_sequence<int, fusedPasses>());
            std::copy(values.begin(), values.end(), data + group);
        }
        mergePasses<n, kFusedLength>(data, std::make_integer_sequence<int, passes - fusedPasses>());
    }
}

template <typename Value>
[[gnu::always_inline]] inline void transformAnyLength(Value* data, int n) noexcept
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

template <typename Value>
[[gnu::always_inline]] inline void forwardFft(int n, Value* data) noexcept
{
    transformAnyLength(data, n);
    for (int k = 1; k < n / 2; ++k)
    {
        const Value h = data[k];
        const Value hMirror = data[n - k];
        data[k] = (h + hMirror) * 0.5f;
        data[n - k] = (h - hMirror) * 0.5f;
    }
}

[[gnu::target("avx2")]] void transformWide(Float8* data, int n) noexcept
{
    transformAnyLength(data, n);
}

[[gnu::target("avx2")]] void forwardFftWide(int n, Float8* data) noexcept
{
    forwardFft(n, data);
}

/** Runs operation on the low and on the high four lanes of n values. */
template <typename Operation>
void inHalves(Float8* data, int n, Operation operation) noexcept
{
    std::array<Float4, kMaxTransformLength> low;
    std::array<Float4, kMaxTransformLength> high;
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k)
    {
        low[k] = lowHalf(data[k]);
        high[k] = highHalf(data[k]);
    }
    operation(low.data());
    operation(high.data());
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k)
        data[k] = join(low[k], high[k]);
}
} // namespace

void hartleyTransform(float* data, int n) noexcept
{
    transformAnyLength(data, n);
}

void hartleyTransform(Float4* data, int n) noexcept
{
    transformAnyLength(data, n);
}

void hartleyTransform(Float8* data, int n) noexcept
{
    if (hasWideVectors())
        transformWide(data, n);
    else
        inHalves(data, n, [n](Float4* half) { transformAnyLength(half, n); });
}

void realForwardFft(int n, Float8* data) noexcept
{
    if (hasWideVectors())
        forwardFftWide(n, data);
    else
        inHalves(data, n, [n](Float4* half) { forwardFft(n, half); });
}

void realForwardFft(int n, float* data) noexcept
{
    forwardFft(n, data);
}

void realForwardFft(int n, Float4* data) noexcept
{
    forwardFft(n, data);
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
