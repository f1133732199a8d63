// The whole processBlock (engine, MIDI conversion and level metering) on six strings that are
// played all the time.

#include "bench/processor/PlayedTake.h"
#include "processor/FaustPlugInAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
// Reserved before the timed loop, so MIDI written during processBlock need not grow the buffer
// while it is being timed.
constexpr int kMidiBytesReserved = 4096;

void processBlock (benchmark::State& state)
{
    const auto sampleRate = static_cast<double> (state.range (0));
    const auto blockSize = static_cast<int> (state.range (1));
    const auto take = tonquil::bench::renderPlayedTake (sampleRate);

    FaustPlugInAudioProcessor processor;
    // A 7.1 input bus carries eight channels, the same count as the take, so every channel copied
    // into block reaches the processor.
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::create7point1());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    processor.setBusesLayout (layout);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    // Rate and block size are set before prepareToPlay so that the processor and its preparation
    // see the values the loop then uses.
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> block (take.getNumChannels(), blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (kMidiBytesReserved);
    int position = 0;

    for (auto _ : state)
    {
        tonquil::bench::copyNextBlock (take, block, position);
        // Cleared on each iteration so that MIDI produced by earlier blocks does not pile up.
        midi.clear();
        processor.processBlock (block, midi);
        // Keeps the MIDI output observable so that the call cannot be optimised away.
        benchmark::DoNotOptimize (midi.data.data());
    }

    tonquil::bench::reportFrameRate (state, sampleRate, blockSize);
}

BENCHMARK (processBlock)
    ->ArgNames ({ "rate", "block" })
    ->ArgsProduct ({ { 44100, 48000, 96000 }, { 64, 128, 256, 512, 1024 } })
    ->Unit (benchmark::kMicrosecond);
}
