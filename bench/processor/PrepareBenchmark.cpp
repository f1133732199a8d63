// prepareToPlay after many earlier prepares, as a host makes them over a long session (transport
// stops, device and buffer changes, offline bounces): each should cost what the first did.

#include "processor/FaustPlugInAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kBlockSize = 256;

/** Few and fixed, so that the prepares timed here add little to the earlier ones. */
constexpr int kTimedPrepares = 20;

void prepareToPlay (benchmark::State& state)
{
    FaustPlugInAudioProcessor processor;

    for (auto earlier = state.range (0); earlier > 0; --earlier)
        processor.prepareToPlay (kSampleRate, kBlockSize);

    for (auto _ : state)
        processor.prepareToPlay (kSampleRate, kBlockSize);
}

BENCHMARK (prepareToPlay)
    ->ArgName ("earlier")
    ->Arg (1)
    ->Arg (100)
    ->Arg (1000)
    ->Iterations (kTimedPrepares)
    ->Unit (benchmark::kMicrosecond);
}
