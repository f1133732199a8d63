#include "dsp/RealFft.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace tonquil
{
namespace
{
struct TwiddleTable
{
    std::array<float, kMaxTransformLength> cosine{};
    std::array<float, kMaxTransformLength> sine{};
};

TwiddleTable makeTwiddles()
{
    TwiddleTable table;
    for (int j = 0; j < kMaxTransformLength; ++j)
    {
        const double angle = 2.0 * std::numbers::pi * j / kMaxTransformLength;
        table.cosine[static_cast<std::size_t>(j)] = static_cast<float>(std::cos(angle));
        table.sine[static_cast<std::size_t>(j)] = static_cast<float>(std::sin(angle));
    }
    return table;
}

// Built once when the program starts, read-only afterwards, so engines on
// several audio threads may transform at the same time.
const TwiddleTable kTwiddles = makeTwiddles();

void bitReverse(float* data, int n)
{
    for (int i = 1, j = 0; i < n; ++i)
    {
        int bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j |= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
}
} // namespace

void hartleyTransform(float* data, int n) noexcept
{
    bitReverse(data, n);
    // Each pass merges the transforms E (first half) and O (second half) of a
    // block: H[k] = E[k] + cos·O[k] + sin·O[half − k], H[k + half] = E[k] − (…).
    for (int length = 2; length <= n; length <<= 1)
    {
        const int half = length / 2;
        const int quarter = length / 4;
        const int stride = kMaxTransformLength / length;
        for (int base = 0; base < n; base += length)
        {
            float* block = data + base;
            const float e0 = block[0];
            const float o0 = block[half];
            block[0] = e0 + o0;
            block[half] = e0 - o0;
            if (quarter == 0)
                continue;
            const float eq = block[quarter];
            const float oq = block[half + quarter];
            block[quarter] = eq + oq;
            block[half + quarter] = eq - oq;
            for (int k = 1; k < quarter; ++k)
            {
                const auto t = static_cast<std::size_t>(k * stride);
                const float c = kTwiddles.cosine[t];
                const float s = kTwiddles.sine[t];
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
