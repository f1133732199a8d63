/*
 * Builds the benchmarks' fixed input and their counters: a guitar take rendered once per sample
 * rate before timing, a block copied from it on each iteration, and the frame counters set after
 * the loop. The seed and note layout are constants, so each run at a given rate processes the same
 * audio.
 */
#include "bench/processor/PlayedTake.h"

#include "tools/synth/PluckedGuitar.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace tonquil::bench
{
namespace
{
using synth::PluckedGuitar;

constexpr double kTakeSeconds = 4.0;
constexpr int kFretsPerString = 8;
constexpr float kNoiseRms = 1.0e-4f;
constexpr std::uint32_t kSeed = 11u;
}

juce::AudioBuffer<float> renderPlayedTake (double sampleRate)
{
    // At 48000 Hz the take is 192000 frames, and each fret gets a slot of 24000 frames.
    const auto frames = static_cast<int> (kTakeSeconds * sampleRate);
    const auto noteFrames = static_cast<std::int64_t> (frames / kFretsPerString);
    std::vector<synth::Pluck> plucks;

    // Frets rise in steps of two from 0 to 14. Each string is offset by s/7 of a slot, so notes of
    // different strings overlap, and each note lasts three quarters of its slot. At 48000 Hz,
    // string 1 fret 3 starts at 72000 + 3428 = 75428.
    for (int s = 1; s <= synth::kNumStrings; ++s)
        for (int fret = 0; fret < kFretsPerString; ++fret)
            plucks.push_back ({ s, synth::noteAtFret (s, fret * 2),
                                fret * noteFrames + s * noteFrames / 7, noteFrames * 3 / 4, 0.4f });

    juce::AudioBuffer<float> take (PluckedGuitar::kNumChannels, frames);
    take.clear();
    PluckedGuitar guitar (sampleRate, plucks, kNoiseRms, kSeed);
    guitar.render (take.getArrayOfWritePointers(), take.getNumChannels(), frames);
    return take;
}

void copyNextBlock (const juce::AudioBuffer<float>& take, juce::AudioBuffer<float>& block, int& position)
{
    const auto blockSize = block.getNumSamples();

    // Restarts when a whole block no longer fits, so a tail shorter than a block is never played.
    // With 192000 frames and blocks of 1024, the last 512 frames are skipped. blockSize must not
    // exceed the take's length.
    if (position + blockSize > take.getNumSamples())
        position = 0;

    for (int c = 0; c < block.getNumChannels(); ++c)
        block.copyFrom (c, 0, take, c, position, blockSize);

    position += blockSize;
}

void reportFrameRate (benchmark::State& state, double sampleRate, int blockSize)
{
    // Example: 1000 iterations of 256 frames at 48000 Hz are 5.33 s of audio, and 10 ms of CPU
    // time gives realtime_x 533. kIsRate divides by the elapsed time, and kInvert turns frames per
    // second into seconds per frame.
    const auto frames = static_cast<double> (state.iterations()) * blockSize;
    state.counters["realtime_x"] = benchmark::Counter (frames / sampleRate, benchmark::Counter::kIsRate);
    state.counters["time_per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
}
