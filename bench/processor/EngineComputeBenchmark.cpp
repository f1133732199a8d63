// The engine alone on the same take and blocks as the whole processBlock, called the way the
// processor calls it (in place, eight channels), so the difference between the two is the
// processor's own share: MIDI conversion and level metering.

#include "bench/processor/PlayedTake.h"
#include "dsp/mydsp.h"

#include <benchmark/benchmark.h>

namespace
{
void engineCompute (benchmark::State& state)
{
    const auto sampleRate = static_cast<int> (state.range (0));
    const auto blockSize = static_cast<int> (state.range (1));
    const auto take = tonquil::bench::renderPlayedTake (sampleRate);

    mydsp engine;
    engine.init (sampleRate);

    juce::AudioBuffer<float> block (take.getNumChannels(), blockSize);
    // compute takes a pointer array it may write to; it only writes through the pointers.
    auto** const inPlace = const_cast<float**> (block.getArrayOfWritePointers());
    int position = 0;

    for (auto _ : state)
    {
        tonquil::bench::copyNextBlock (take, block, position);
        engine.compute (blockSize, inPlace, inPlace);
        benchmark::DoNotOptimize (inPlace[0][0]);
    }

    tonquil::bench::reportFrameRate (state, sampleRate, blockSize);
}

BENCHMARK (engineCompute)
    ->ArgNames ({ "rate", "block" })
    ->ArgsProduct ({ { 44100, 48000, 96000 }, { 64, 128, 256, 512, 1024 } })
    ->Unit (benchmark::kMicrosecond);
}
