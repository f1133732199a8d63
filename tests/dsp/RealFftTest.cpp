/*
 * Tests a real FFT and a Hartley transform on random signals of power-of-two lengths. The forward
 * FFT is checked against a DFT computed in double. Its packing holds the real part of bin k at
 * index k for k from 0 to n/2, and the imaginary part, with its sign flipped, at index n − k. Both
 * transforms are unnormalised: applying Hartley twice, or running forward then inverse, gives back
 * n times the input.
 */
#include "dsp/RealFft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace
{
std::vector<float> randomSignal(int n, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    std::vector<float> signal(static_cast<std::size_t>(n));
    for (auto& sample : signal)
        sample = distribution(generator);
    return signal;
}

// Powers of two from 4 to 128.
const int kLengths[] = {4, 8, 16, 32, 64, 128};

TEST(RealFft, forwardTransformMatchesTheDefinitionInItsPacking)
{
    for (const int n : kLengths)
    {
        // The seed depends only on n, so each length always gets the same signal.
        const auto input = randomSignal(n, static_cast<unsigned>(n));
        auto packed = input;
        tonquil::realForwardFft(n, packed.data());

        for (int k = 0; k <= n / 2; ++k)
        {
            double re = 0.0;
            double im = 0.0;
            for (int j = 0; j < n; ++j)
            {
                const double angle = 2.0 * std::numbers::pi * j * k / n;
                re += input[static_cast<std::size_t>(j)] * std::cos(angle);
                im -= input[static_cast<std::size_t>(j)] * std::sin(angle);
            }
            EXPECT_NEAR(packed[static_cast<std::size_t>(k)], re, 1e-4) << "n " << n << " bin " << k;
            if (k > 0 && k < n / 2)
            {
                // Bins 0 and n/2 have no imaginary part, so only bins strictly between them are
                // checked here.
                EXPECT_NEAR(packed[static_cast<std::size_t>(n - k)], -im, 1e-4) << "n " << n << " bin " << k;
            }
        }
    }
}

TEST(RealFft, hartleyTwiceAndForwardThenInverseScaleByTheLength)
{
    for (const int n : kLengths)
    {
        const auto input = randomSignal(n, 100u + static_cast<unsigned>(n));
        auto twice = input;
        tonquil::hartleyTransform(twice.data(), n);
        tonquil::hartleyTransform(twice.data(), n);
        auto roundTrip = input;
        tonquil::realForwardFft(n, roundTrip.data());
        tonquil::realInverseFft(n, roundTrip.data());

        for (std::size_t j = 0; j < input.size(); ++j)
        {
            // The result grows by a factor of n, so the tolerance is scaled by n as well.
            EXPECT_NEAR(twice[j], n * input[j], 1e-4 * n) << "n " << n << " sample " << j;
            EXPECT_NEAR(roundTrip[j], n * input[j], 1e-4 * n) << "n " << n << " sample " << j;
        }
    }
}
} // namespace
