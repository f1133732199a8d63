#pragma once

#include <cmath>
#include <numbers>
#include <vector>

namespace tonquil::test
{
/** sin(2π·(start + j)/period) for j = 0 to count − 1: a sine that continues across calls. */
inline std::vector<float> sine(double period, int count, long start = 0, double amplitude = 1.0)
{
    std::vector<float> samples(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j)
        samples[static_cast<std::size_t>(j)] = static_cast<float>(
            amplitude * std::sin(2.0 * std::numbers::pi * static_cast<double>(start + j) / period));
    return samples;
}

/** A fundamental with four weaker overtones, roughly like a plucked string's spectrum. */
inline std::vector<float> harmonicTone(double period, int count, long start = 0)
{
    std::vector<float> samples(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j)
    {
        double value = 0.0;
        for (int h = 1; h <= 5; ++h)
            value += std::sin(2.0 * std::numbers::pi * h * static_cast<double>(start + j) / period + 0.3 * h) / h;
        samples[static_cast<std::size_t>(j)] = static_cast<float>(0.5 * value);
    }
    return samples;
}
} // namespace tonquil::test
