#include "dsp/LanczosResampler.h"

#include "dsp/Float4.h"
#include "dsp/Float8.h"
#include "dsp/WideVectors.h"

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
// whole multiple D·M of the factor D (and short enough that floats hold every
// position exactly) the ratio is exactly 1/D and output i is centred at
// D·i + D/2, so every tap distance is a half-integer and the kernel is only
// ever asked for at (t + 0.5)/D − 3, t = 0 … 6D − 1. The table holds exactly
// the values lanczosKernel returns there, so both routes give identical bits.
constexpr std::array<std::uint64_t, 2> kTabulatedFactors{8, 16};
constexpr std::uint64_t kMaxTabulatedFactor = kTabulatedFactors.back();
constexpr std::size_t kMaxTaps = static_cast<std::size_t>(2 * kLobes) * kMaxTabulatedFactor;
constexpr std::uint64_t kMaxTabulatedLength = std::uint64_t{1} << 24;

struct KernelGrid
{
    std::uint64_t factor = 0;
    std::size_t taps = 0; // of a whole window, 6·factor
    // Tap t of a whole window lies at the distance t − (3·factor − 0.5).
    std::array<float, kMaxTaps> values{};
    // Weight sums of windows cut at one block edge, added tap by tap from 0 in
    // ascending order as the kernel route adds them: taps t … taps − 1, and 0 … t.
    std::array<float, kMaxTaps> sumFrom{};
    std::array<float, kMaxTaps> sumTo{};

    float sum(std::size_t first, std::size_t last) const
    {
        if (first == 0)
            return sumTo[last];
        if (last == taps - 1)
            return sumFrom[first];
        float total = 0.0f;
        for (std::size_t t = first; t <= last; ++t)
            total = total + values[t];
        return total;
    }
};

KernelGrid makeGrid(std::uint64_t factor)
{
    KernelGrid grid;
    grid.factor = factor;
    grid.taps = static_cast<std::size_t>(2 * kLobes) * factor;
    const float halfSpan = kLobes * static_cast<float>(factor) - 0.5f;
    const float scale = 1.0f / static_cast<float>(factor);
    for (std::size_t t = 0; t < grid.taps; ++t)
        grid.values[t] = lanczosKernel((static_cast<float>(t) - halfSpan) * scale);
    float total = 0.0f;
    for (std::size_t t = 0; t < grid.taps; ++t)
    {
        total = total + grid.values[t];
        grid.sumTo[t] = total;
        float tail = 0.0f;
        for (std::size_t u = t; u < grid.taps; ++u)
            tail = tail + grid.values[u];
        grid.sumFrom[t] = tail;
    }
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

/** acc / sum for a float or in every lane, except where the sum is exactly 0 or 1. */
template <typename Value>
[[gnu::always_inline]] inline Value normalised(Value acc, Value sum) noexcept
{
    return (sum == 0.0f || sum == 1.0f) ? acc : acc / sum;
}

// A chunk covers this many input samples: 16 outputs at 1/16, 32 at 1/8.
constexpr std::size_t kChunkSpan = 256;
constexpr auto kReach = static_cast<std::size_t>(kLobes); // rows a window reaches on either side
constexpr std::size_t kCopyStep = 4;                      // rows and columns per transpose

/** The decimation on the grid, computed for a chunk of outputs at once.

    Seen as rows of D samples, the block puts output i's tap t at row
    i − 3 + (t + D/2) / D, column (t + D/2) mod D. Each chunk copies the rows
    its windows reach into columns, so that one tap of consecutive outputs is
    one vector; rows outside the block read +0. Every lane adds its taps in
    ascending order starting from +0, as the kernel route does, and the padded
    taps add ±0 to a sum that is never −0, so they change no bit. The weight sum
    depends only on where the window is cut and comes from the table.

    In place, a chunk's outputs land below the rows that any later chunk reads,
    and its own rows were copied before it writes. The factor is a constant
    here, so that rows and columns come from shifts and masks. Vector is
    Float8 where the processor has AVX2, Float4 elsewhere. */
template <std::size_t factor, typename Vector>
[[gnu::always_inline]] inline void resampleOnGrid(const KernelGrid& grid, const float* input,
                                                  std::uint64_t outputLength, float* output) noexcept
{
    constexpr std::size_t halfFactor = factor / 2;
    constexpr std::size_t taps = 2 * kReach * factor;
    const auto outputs = static_cast<std::int64_t>(outputLength);
    // Tap t of output i reads input D·i − 5D/2 + t.
    const auto firstTapOffset = static_cast<std::int64_t>((2 * kReach - 1) * halfFactor);
    constexpr auto lastTap = static_cast<std::int64_t>(taps) - 1;
    constexpr std::size_t kLanes = sizeof(Vector) / sizeof(float);
    constexpr std::size_t kOutputsPerChunk = kChunkSpan / factor;
    constexpr std::size_t kVectorsPerChunk = kOutputsPerChunk / kLanes;
    // Every row a chunk's windows reach, rounded up to whole transposes.
    constexpr std::size_t kRowsPerChunk = (kOutputsPerChunk + 2 * kReach + kCopyStep - 1) / kCopyStep * kCopyStep;

    std::array<std::array<float, kRowsPerChunk>, factor> columns;
    for (std::int64_t first = 0; first < outputs; first += static_cast<std::int64_t>(kOutputsPerChunk))
    {
        for (std::size_t row = 0; row < kRowsPerChunk; row += kCopyStep)
            for (std::size_t column = 0; column < factor; column += kCopyStep)
            {
                std::array<Float4, kCopyStep> block{};
                for (std::size_t k = 0; k < kCopyStep; ++k)
                {
                    const std::int64_t blockRow = first + static_cast<std::int64_t>(row + k) - static_cast<std::int64_t>(kReach);
                    if (blockRow >= 0 && blockRow < outputs)
                        block[k] = loadVector<Float4>(input + static_cast<std::uint64_t>(blockRow) * factor + column);
                }
                transpose(block[0], block[1], block[2], block[3]);
                for (std::size_t k = 0; k < kCopyStep; ++k)
                    storeVector(columns[column + k].data() + row, block[k]);
            }

        std::array<Vector, kVectorsPerChunk> acc{};
        for (std::size_t t = 0; t < taps; ++t)
        {
            const std::size_t shifted = t + halfFactor;
            const float* rows = columns[shifted % factor].data() + shifted / factor;
            const float weight = grid.values[t];
            for (std::size_t v = 0; v < kVectorsPerChunk; ++v)
                acc[v] = weight * loadVector<Vector>(rows + kLanes * v) + acc[v];
        }

        for (std::size_t v = 0; v < kVectorsPerChunk; ++v)
        {
            const std::int64_t firstOfVector = first + static_cast<std::int64_t>(kLanes * v);
            const auto lanes = static_cast<std::size_t>(
                std::clamp<std::int64_t>(outputs - firstOfVector, 0, static_cast<std::int64_t>(kLanes)));
            Vector sums{};
            for (std::size_t lane = 0; lane < lanes; ++lane)
            {
                const std::int64_t i = firstOfVector + static_cast<std::int64_t>(lane);
                const std::int64_t tapOfInput0 = firstTapOffset - i * static_cast<std::int64_t>(factor);
                const auto firstTap = static_cast<std::size_t>(std::max<std::int64_t>(0, tapOfInput0));
                const auto lastTapInside = static_cast<std::size_t>(
                    std::min(lastTap, tapOfInput0 + outputs * static_cast<std::int64_t>(factor) - 1));
                sums[lane] = grid.sum(firstTap, lastTapInside);
            }
            const Vector results = normalised(acc[v], sums);
            if (lanes == kLanes)
                storeVector(output + firstOfVector, results);
            else
                for (std::size_t lane = 0; lane < lanes; ++lane)
                    output[firstOfVector + static_cast<std::int64_t>(lane)] = results[lane];
        }
    }
}

template <std::size_t factor>
[[gnu::target("avx2")]] void decimateWide(const KernelGrid& grid, const float* input, std::uint64_t outputLength,
                                          float* output) noexcept
{
    resampleOnGrid<factor, Float8>(grid, input, outputLength, output);
}

template <std::size_t factor>
void decimateOnGrid(const KernelGrid& grid, const float* input, std::uint64_t outputLength, float* output) noexcept
{
    if (hasWideVectors())
        decimateWide<factor>(grid, input, outputLength, output);
    else
        resampleOnGrid<factor, Float4>(grid, input, outputLength, output);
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
          radius(kLobes / scale)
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
        for (std::uint64_t j = w.lo; j < w.hi; ++j, d += 1.0f)
        {
            const float k = lanczosKernel(d * scale);
            acc = k * input[j] + acc;
            sum = sum + k;
        }
        return normalised(acc, sum);
    }

    bool stretches() const { return ratio <= 1.0f; }

private:
    const float* input;
    std::uint64_t inputLength;
    float ratio;
    float scale;
    float radius;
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
    if (const KernelGrid* grid = gridFor(inputLength, outputLength))
    {
        if (grid->factor == kTabulatedFactors[0])
            decimateOnGrid<kTabulatedFactors[0]>(*grid, input, outputLength, output);
        else
            decimateOnGrid<kTabulatedFactors[1]>(*grid, input, outputLength, output);
        return;
    }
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
