/*
 * Tests a Lanczos kernel and a block resampler that maps an input of one length onto an output of
 * another, possibly in the same buffer. A tap-by-tap reference builds each output from kernel
 * weights, and the resampler must match it bit for bit on every route, including the tabulated
 * decimations. Further tests check that constants survive, that in-place and out-of-place runs
 * agree, that a decimated sine is followed, that empty lengths behave, and that upsampling leaves
 * the kernel unstretched.
 */
#include "dsp/LanczosResampler.h"

#include "Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

using tonquil::lanczosKernel;
using tonquil::lanczosResample;

namespace
{
// A pair of block lengths, input and output, for one resampling case.
struct Lengths
{
    std::uint64_t input;
    std::uint64_t output;
};

// Seeding by n makes the same length always give the same noise.
std::vector<float> noise(std::uint64_t n)
{
    std::mt19937 generator(static_cast<unsigned>(n));
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    std::vector<float> signal(n);
    for (auto& sample : signal)
        sample = distribution(generator);
    return signal;
}

std::vector<float> outOfPlace(const std::vector<float>& input, std::uint64_t outputLength)
{
    // The output is prefilled with -99 so any sample the resampler leaves unwritten shows up.
    std::vector<float> output(outputLength, -99.0f);
    lanczosResample(input.data(), input.size(), output.data(), outputLength);
    return output;
}

/** The resampler written out tap by tap, every weight from the kernel itself. */
std::vector<float> reference(const std::vector<float>& input, std::uint64_t outputLength)
{
    const auto inputLength = input.size();
    // When decimating, ratio is below 1, so scale stretches the kernel and radius widens it. For
    // 512 to 32, ratio is 1/16 and radius is 48 input samples. When upsampling, scale stays 1 and
    // radius stays 3.
    const float ratio = static_cast<float>(outputLength) / static_cast<float>(inputLength);
    const float scale = std::min(ratio, 1.0f);
    const float radius = 3.0f / scale;
    std::vector<float> output(outputLength);
    for (std::uint64_t i = 0; i < outputLength; ++i)
    {
        // This is the centre of output i in input coordinates. Input j is taken to sit at j + 0.5,
        // so d is the distance from the first tap's centre to c. For 512 to 32 at i = 0, c is 8,
        // lo is clamped to 0, hi is 56, and d starts at −7.5.
        const float c = (static_cast<float>(i) + 0.5f) / ratio;
        const auto lo = static_cast<std::uint64_t>(std::max((c - radius) + 0.5f, 0.0f));
        const auto hi = static_cast<std::uint64_t>(std::min((c + radius) + 0.5f, static_cast<float>(inputLength)));
        float d = (static_cast<float>(lo) - c) + 0.5f;
        float acc = 0.0f;
        float sum = 0.0f;
        for (std::uint64_t j = lo; j < hi; ++j, d += 1.0f)
        {
            const float k = lanczosKernel(d * scale);
            // The multiply and add are written in a fixed order because the comparison is bitwise,
            // so the order of each float operation matters.
            acc = k * input[j] + acc;
            sum = sum + k;
        }
        // Dividing by the sum of weights makes the weights add up to one, which keeps a constant
        // block constant. The division is skipped when the sum is already 1, and when it is 0 to
        // avoid dividing by zero.
        output[i] = (sum == 0.0f || sum == 1.0f) ? acc : acc / sum;
    }
    return output;
}

bool bitIdentical(const std::vector<float>& a, const std::vector<float>& b)
{
    // memcmp compares the raw bits, so even differences in NaN payloads or the sign of zero count
    // as a mismatch.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(LanczosKernel, isOneAtZeroAndVanishesAtTheLobes)
{
    EXPECT_EQ(lanczosKernel(0.0f), 1.0f);
    for (const float x : {1.0f, 2.0f, -1.0f, -2.0f})
        EXPECT_NEAR(lanczosKernel(x), 0.0f, 1e-7f) << x;
    for (const float x : {3.0f, -3.0f, 3.5f, -10.0f, 1e9f})
        EXPECT_EQ(lanczosKernel(x), 0.0f) << x;
}

TEST(LanczosKernel, isSymmetricAndMatchesItsClosedForm)
{
    for (float x = 0.0625f; x < 3.0f; x += 0.0625f)
    {
        EXPECT_EQ(lanczosKernel(x), lanczosKernel(-x)) << x;
        const double px = std::numbers::pi * x;
        EXPECT_NEAR(lanczosKernel(x), 3.0 * std::sin(px) * std::sin(px / 3.0) / (px * px), 1e-6) << x;
    }
}

TEST(LanczosResample, constantBlockStaysConstantAtEveryOutput)
{
    for (const Lengths lengths : {Lengths{512, 32}, Lengths{512, 64}, Lengths{100, 6}, Lengths{100, 12}, Lengths{10, 30},
                                  Lengths{7, 7}})
    {
        const auto output = outOfPlace(std::vector<float>(lengths.input, 0.75f), lengths.output);
        for (std::size_t i = 0; i < output.size(); ++i)
            EXPECT_NEAR(output[i], 0.75f, 1e-6f) << lengths.input << " to " << lengths.output << ", output " << i;
    }
}

TEST(LanczosResample, inPlaceGivesTheSameAsASeparateOutput)
{
    for (const Lengths lengths : {Lengths{512, 32}, Lengths{512, 64}, Lengths{100, 6}, Lengths{100, 12}, Lengths{64, 64},
                                  Lengths{50, 49}, Lengths{10, 30}})
    {
        // The buffer holds the larger of the two lengths so an in-place upsample such as 10 to 30
        // has room for its output.
        auto buffer = noise(std::max(lengths.input, lengths.output));
        const std::vector<float> input(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(lengths.input));
        const auto expected = outOfPlace(input, lengths.output);

        // Input and output share one pointer here, so the resampler must not overwrite inputs it
        // still needs.
        lanczosResample(buffer.data(), lengths.input, buffer.data(), lengths.output);
        buffer.resize(lengths.output);
        EXPECT_TRUE(bitIdentical(buffer, expected)) << lengths.input << " to " << lengths.output;
    }
}

TEST(LanczosResample, everyRouteGivesTheBitsOfTheKernelItself)
{
    // Whole multiples of 8 and 16 read tabulated kernel values; the rest evaluate it.
    for (const Lengths lengths : {Lengths{512, 32}, Lengths{512, 64}, Lengths{1024, 64}, Lengths{1024, 128},
                                  Lengths{64, 4}, Lengths{16, 1}, Lengths{8, 1}, Lengths{100, 6}, Lengths{100, 12},
                                  Lengths{96, 4}, Lengths{10, 30}})
    {
        const auto input = noise(lengths.input);
        EXPECT_TRUE(bitIdentical(outOfPlace(input, lengths.output), reference(input, lengths.output)))
            << lengths.input << " to " << lengths.output;
    }
}

TEST(LanczosResample, tabulatedDecimationGivesTheKernelsBitsAtEveryBlockLength)
{
    // A block of D·M samples into M reads the kernel from its table, several
    // outputs at a time. Short blocks cut windows at both ends; long ones take
    // several groups of outputs, the last one partly filled.
    const struct
    {
        std::uint64_t factor;
        std::uint64_t outputs;
    } decimations[] = {
        {16, 1}, {16, 2}, {16, 3}, {16, 4}, {16, 5}, {16, 6}, {16, 7},  {16, 8},   {16, 16},  {16, 17},
        {16, 32}, {16, 64}, {16, 257}, {8, 1}, {8, 2},  {8, 3},  {8, 5},  {8, 8},   {8, 16},   {8, 32},
        {8, 64},  {8, 128}, {8, 513},
    };
    for (const auto& decimation : decimations)
    {
        // A block of D·M samples is decimated by D down to M outputs.
        const std::uint64_t length = decimation.factor * decimation.outputs;
        const auto input = noise(length);
        const auto expected = reference(input, decimation.outputs);
        EXPECT_TRUE(bitIdentical(outOfPlace(input, decimation.outputs), expected)) << length << " by " << decimation.factor;

        auto buffer = input;
        lanczosResample(buffer.data(), length, buffer.data(), decimation.outputs);
        buffer.resize(decimation.outputs);
        EXPECT_TRUE(bitIdentical(buffer, expected)) << length << " by " << decimation.factor << " in place";
    }
}

TEST(LanczosResample, decimatedSineFollowsTheSineAtTheOutputCentres)
{
    const double period = 400.0;
    for (const Lengths lengths : {Lengths{1024, 64}, Lengths{1024, 128}})
    {
        const auto output = outOfPlace(tonquil::test::sine(period, static_cast<int>(lengths.input)), lengths.output);
        const double step = static_cast<double>(lengths.input) / static_cast<double>(lengths.output);
        // Away from the block edges, where the window is whole.
        for (std::uint64_t i = 3; i + 3 < lengths.output; ++i)
        {
            // This is output i's centre expressed as a sample index: (i + 0.5)·step − 0.5. For
            // 1024 to 64, step is 16, so output 3 sits at 55.5.
            const double t = (static_cast<double>(i) + 0.5) * step - 0.5;
            EXPECT_NEAR(output[i], std::sin(2.0 * std::numbers::pi * t / period), 0.01) << "output " << i;
        }
    }
}

TEST(LanczosResample, emptyOutputWritesNothingAndEmptyInputWritesZeros)
{
    std::vector<float> output(4, 5.0f);
    const std::vector<float> input(16, 1.0f);
    // An output length of zero leaves the buffer untouched, and an input length of zero writes
    // zeros to every output.
    lanczosResample(input.data(), input.size(), output.data(), 0);
    EXPECT_EQ(output, std::vector<float>(4, 5.0f));

    lanczosResample(input.data(), 0, output.data(), output.size());
    EXPECT_EQ(output, std::vector<float>(4, 0.0f));
}

TEST(LanczosResample, upsamplingKeepsTheKernelUnstretched)
{
    // Tripling the rate puts every third output on an input sample's centre.
    // The unstretched kernel is 1 there and about 0 at every other whole
    // distance, so those outputs repeat the input.
    const auto input = noise(40);
    // For 40 to 120, output 3k + 1 has centre (3k + 1.5) / 3 = k + 0.5, which is exactly input k's
    // centre.
    const auto output = outOfPlace(input, 120);
    for (std::size_t k = 0; k < input.size(); ++k)
        EXPECT_NEAR(output[3 * k + 1], input[k], 1e-6f) << k;
}
} // namespace
