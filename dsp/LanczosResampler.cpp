#include "dsp/LanczosResampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace tonquil
{
namespace
{
constexpr float kLobes = 3.0f;

// Decimation factors whose kernel values are tabulated. For a block that is a
// whole multiple of the factor every tap distance is a half-integer, so the
// kernel is only ever asked for at (k + 0.5) / factor. The table holds exactly
// the values lanczosKernel returns there, so both routes give identical bits.
constexpr std::array<std::uint64_t, 2> kTabulatedFactors{8, 16};
constexpr std::uint64_t kMaxTabulatedFactor = 16;
// Beyond 2^24 samples floats no longer hold every position exactly.
constexpr std::uint64_t kMaxTabulatedLength = std::uint64_t{1} << 24;

struct KernelGrid
{
    std::uint64_t factor = 0;
    float halfSpan = 0.0f; // added to a tap distance d gives its table index
    std::array<float, 2 * static_cast<std::size_t>(kLobes) * kMaxTabulatedFactor> values{};
};

KernelGrid makeGrid(std::uint64_t factor)
{
    KernelGrid grid;
    grid.factor = factor;
    const auto span = static_cast<std::size_t>(2 * kLobes) * factor;
    grid.halfSpan = kLobes * static_cast<float>(factor) - 0.5f;
    const float scale = 1.0f / static_cast<float>(factor);
    for (std::size_t k = 0; k < span; ++k)
        grid.values[k] = lanczosKernel((static_cast<float>(k) - grid.halfSpan) * scale);
    return grid;
}

// Built once when the program starts, read-only afterwards.
const std::array<KernelGrid, kTabulatedFactors.size()> kGrids{makeGrid(kTabulatedFactors[0]),
                                                               makeGrid(kTabulatedFactors[1])};

const KernelGrid* gridFor(std::uint64_t inputLength, std::uint64_t outputLength)
{
    if (outputLength == 0 || inputLength >= kMaxTabulatedLength)
        return nullptr;
    for (const auto& grid : kGrids)
        if (inputLength == outputLength * grid.factor)
            return &grid;
    return nullptr;
}

struct Window
{
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;
};

class Resampling
{
public:
    Resampling(const float* inputToUse, std::uint64_t inputLengthToUse, std::uint64_t outputLength)
        : input(inputToUse),
          inputLength(inputLengthToUse),
          ratio(static_cast<float>(outputLength) / static_cast<float>(inputLengthToUse)),
          scale(std::min(ratio, 1.0f)),
          radius(kLobes / scale),
          grid(gridFor(inputLengthToUse, outputLength))
    {
    }

    float centre(std::uint64_t i) const { return (static_cast<float>(i) + 0.5f) / ratio; }

    Window window(std::uint64_t i) const
    {
        const float c = centre(i);
        const float lo = std::max((c - radius) + 0.5f, 0.0f);
        const float hi = std::min((c + radius) + 0.5f, static_cast<float>(inputLength));
        return {static_cast<std::uint64_t>(lo), static_cast<std::uint64_t>(hi)};
    }

    float output(std::uint64_t i) const
    {
        const Window w = window(i);
        if (w.hi <= w.lo)
            return 0.0f;
        float d = (static_cast<float>(w.lo) - centre(i)) + 0.5f;
        float acc = 0.0f;
        float sum = 0.0f;
        if (grid != nullptr)
        {
            const float* kernel = grid->values.data() + static_cast<std::size_t>(d + grid->halfSpan);
            for (std::uint64_t j = w.lo; j < w.hi; ++j, ++kernel)
            {
                acc = *kernel * input[j] + acc;
                sum = sum + *kernel;
            }
        }
        else
        {
            for (std::uint64_t j = w.lo; j < w.hi; ++j, d += 1.0f)
            {
                const float k = lanczosKernel(d * scale);
                acc = k * input[j] + acc;
                sum = sum + k;
            }
        }
        return (sum == 0.0f || sum == 1.0f) ? acc : acc / sum;
    }

    bool stretches() const { return ratio <= 1.0f; }

private:
    const float* input;
    std::uint64_t inputLength;
    float ratio;
    float scale;
    float radius;
    const KernelGrid* grid;
};

// Holds the last few outputs of an in-place call until no window that is
// still to come reads the input positions they are due to overwrite.
class DeferredWriter
{
public:
    explicit DeferredWriter(float* outputToUse) : output(outputToUse) {}

    template <typename IsSafe>
    void flushWhile(IsSafe isSafe)
    {
        while (size > 0 && isSafe(pending[head].index))
            writeOldest();
    }

    void push(std::uint64_t index, float value)
    {
        if (size == pending.size())
            writeOldest();
        pending[(head + size) % pending.size()] = {index, value};
        ++size;
    }

    void flushAll()
    {
        while (size > 0)
            writeOldest();
    }

private:
    struct Entry
    {
        std::uint64_t index = 0;
        float value = 0.0f;
    };

    void writeOldest()
    {
        output[pending[head].index] = pending[head].value;
        head = (head + 1) % pending.size();
        --size;
    }

    float* output;
    // A window reaches at most about four outputs back (or ahead), whatever the ratio.
    std::array<Entry, 16> pending{};
    std::size_t head = 0;
    std::size_t size = 0;
};
} // namespace

float lanczosKernel(float x) noexcept
{
    if (x == 0.0f)
        return 1.0f;
    if (x <= -kLobes || x >= kLobes)
        return 0.0f;
    const auto px = static_cast<float>(static_cast<double>(x) * std::numbers::pi);
    return (std::sin(px / kLobes) * (std::sin(px) * kLobes)) / (px * px);
}

void lanczosResample(const float* input, std::uint64_t inputLength, float* output,
                     std::uint64_t outputLength) noexcept
{
    if (outputLength == 0)
        return;
    const Resampling resampling(input, inputLength, outputLength);

    if (output != input)
    {
        for (std::uint64_t i = 0; i < outputLength; ++i)
            output[i] = resampling.output(i);
        return;
    }

    DeferredWriter writer(output);
    if (resampling.stretches())
    {
        // Windows move forward: an output may land once every later window starts beyond it.
        for (std::uint64_t i = 0; i < outputLength; ++i)
        {
            const std::uint64_t lo = resampling.window(i).lo;
            writer.flushWhile([lo](std::uint64_t index) { return index < lo; });
            writer.push(i, resampling.output(i));
        }
    }
    else
    {
        // Upsampling in place writes beyond the input: go backwards so that
        // every position is read before it is overwritten.
        for (std::uint64_t i = outputLength; i-- > 0;)
        {
            const std::uint64_t hi = resampling.window(i).hi;
            writer.flushWhile([hi](std::uint64_t index) { return index >= hi; });
            writer.push(i, resampling.output(i));
        }
    }
    writer.flushAll();
}
} // namespace tonquil
