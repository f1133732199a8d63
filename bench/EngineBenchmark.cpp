// The engine's compute over six plucked strings, per sample rate and block length.
//
// Counters: "realtime" is seconds of audio analysed per second of CPU (the
// real-time factor on one core); "ns_per_frame" is CPU time per frame of all
// eight channels. Each block first restores the string channels from the
// prepared signal, since compute overwrites them; that copy is part of the time.

#include "dsp/mydsp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr int kInputs = 8;
constexpr int kOutputs = 2;
constexpr double kSecondsOfSignal = 2.0;
constexpr double kPluckInterval = 0.5;
constexpr double kDecayPerSecond = 3.0;
// Open strings 1 to 6, E4 down to E2.
constexpr std::array<double, 6> kOpenStrings{329.63, 246.94, 196.0, 146.83, 110.0, 82.41};

/** A decaying harmonic tone, plucked again every half second, on each string input;
    quiet noise-free hum on the two pass-through inputs. */
std::array<std::vector<float>, kInputs> pluckedStrings(int sampleRate)
{
    const auto length = static_cast<std::size_t>(kSecondsOfSignal * sampleRate);
    std::array<std::vector<float>, kInputs> channels;
    for (int channel = 0; channel < kInputs; ++channel)
    {
        auto& samples = channels[static_cast<std::size_t>(channel)];
        samples.resize(length);
        for (std::size_t i = 0; i < length; ++i)
        {
            const double t = static_cast<double>(i) / sampleRate;
            if (channel < 2)
            {
                samples[i] = static_cast<float>(0.01 * std::sin(2.0 * std::numbers::pi * 50.0 * t));
                continue;
            }
            const double frequency = kOpenStrings[static_cast<std::size_t>(channel - 2)];
            const double sincePluck = std::fmod(t, kPluckInterval);
            double value = 0.0;
            for (int h = 1; h <= 6; ++h)
                value += std::sin(2.0 * std::numbers::pi * frequency * h * t) / (h * h);
            samples[i] = static_cast<float>(0.6 * value * std::exp(-kDecayPerSecond * sincePluck));
        }
    }
    return channels;
}

void engineCompute(benchmark::State& state)
{
    const auto sampleRate = static_cast<int>(state.range(0));
    const auto blockSize = static_cast<int>(state.range(1));
    const auto block = static_cast<std::size_t>(blockSize);

    const auto signal = pluckedStrings(sampleRate);
    const std::size_t length = signal[0].size() / block * block;

    mydsp engine;
    engine.init(sampleRate);

    std::array<std::vector<float>, kInputs> inputs;
    std::array<std::vector<float>, kOutputs> outputs;
    std::array<float*, kInputs> in{};
    std::array<float*, kOutputs> out{};
    for (std::size_t channel = 0; channel < kInputs; ++channel)
    {
        inputs[channel].resize(block);
        in[channel] = inputs[channel].data();
    }
    for (std::size_t channel = 0; channel < kOutputs; ++channel)
    {
        outputs[channel].resize(block);
        out[channel] = outputs[channel].data();
    }

    std::size_t position = 0;
    for (auto _ : state)
    {
        for (std::size_t channel = 0; channel < kInputs; ++channel)
            std::copy_n(signal[channel].begin() + static_cast<std::ptrdiff_t>(position), block, inputs[channel].begin());
        engine.compute(blockSize, in.data(), out.data());
        benchmark::DoNotOptimize(out[0][0]);
        position = (position + block) % length;
    }

    const auto frames = static_cast<double>(state.iterations()) * blockSize;
    state.counters["realtime"] = benchmark::Counter(frames / sampleRate, benchmark::Counter::kIsRate);
    state.counters["ns_per_frame"] =
        benchmark::Counter(frames * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(engineCompute)
    ->ArgNames({"rate", "block"})
    ->ArgsProduct({{44100, 48000, 96000}, {64, 128, 256, 512, 1024}})
    ->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
