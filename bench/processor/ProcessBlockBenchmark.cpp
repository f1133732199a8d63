// The whole processBlock (engine, MIDI conversion and level metering) on six
// strings that are played all the time, as real-time factor and ns per frame.

#include "processor/FaustPlugInAudioProcessor.h"
#include "tools/synth/PluckedGuitar.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using tonquil::synth::PluckedGuitar;

constexpr double kTakeSeconds = 4.0;
constexpr int kFretsPerString = 8;
constexpr float kNoiseRms = 1.0e-4f;

// Every string plucked in turn up its neck, so notes start, sound and end all the time.
juce::AudioBuffer<float> renderTake (double sampleRate)
{
    const auto frames = static_cast<int> (kTakeSeconds * sampleRate);
    const auto noteFrames = static_cast<std::int64_t> (frames / kFretsPerString);
    std::vector<tonquil::synth::Pluck> plucks;

    for (int s = 1; s <= tonquil::synth::kNumStrings; ++s)
        for (int fret = 0; fret < kFretsPerString; ++fret)
            plucks.push_back ({ s, tonquil::synth::noteAtFret (s, fret * 2),
                                fret * noteFrames + s * noteFrames / 7, noteFrames * 3 / 4, 0.4f });

    juce::AudioBuffer<float> take (PluckedGuitar::kNumChannels, frames);
    take.clear();
    PluckedGuitar guitar (sampleRate, plucks, kNoiseRms, 11u);
    guitar.render (take.getArrayOfWritePointers(), take.getNumChannels(), frames);
    return take;
}

void processBlock (benchmark::State& state)
{
    const auto sampleRate = static_cast<double> (state.range (0));
    const auto blockSize = static_cast<int> (state.range (1));
    const auto take = renderTake (sampleRate);

    FaustPlugInAudioProcessor processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::create7point1());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    processor.setBusesLayout (layout);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> block (PluckedGuitar::kNumChannels, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    int position = 0;

    for (auto _ : state)
    {
        // The processor overwrites the string channels, so each block is copied afresh.
        if (position + blockSize > take.getNumSamples())
            position = 0;

        for (int c = 0; c < block.getNumChannels(); ++c)
            block.copyFrom (c, 0, take, c, position, blockSize);

        midi.clear();
        processor.processBlock (block, midi);
        benchmark::DoNotOptimize (midi.data.data());
        position += blockSize;
    }

    const auto frames = static_cast<double> (state.iterations()) * blockSize;
    state.counters["realtime_x"] = benchmark::Counter (frames / sampleRate, benchmark::Counter::kIsRate);
    state.counters["s_per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK (processBlock)
    ->ArgNames ({ "rate", "block" })
    ->ArgsProduct ({ { 44100, 48000, 96000 }, { 64, 128, 256, 512, 1024 } })
    ->Unit (benchmark::kMicrosecond);
}
