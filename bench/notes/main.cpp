// tonquil_bench_notes: plays synthesized plucked strings through the real
// processor and prints, per block size and string, how many plucks became the
// right note within 50 ms and how long the note-ons took.

#include "bench/notes/DetectionScore.h"
#include "bench/notes/PluckedTake.h"
#include "processor/FaustPlugInAudioProcessor.h"
#include "tools/render/OfflineRenderer.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace
{
using namespace tonquil;

constexpr int kBlockSizes[] = { 64, 256, 1024 };
// The pickup's hiss under every take.
constexpr float kNoiseRms = 1.0e-4f;
constexpr int kDefaultRounds = 3;
constexpr std::uint32_t kSeed = 2026u;
const char* const kNoteNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

std::string noteName (int note)
{
    return kNoteNames[note % 12] + std::to_string (note / 12 - 1);
}

std::vector<bench::ReceivedNote> play (double sampleRate, std::int64_t lengthFrames,
                                       const std::vector<synth::Pluck>& plucks, int blockSize)
{
    FaustPlugInAudioProcessor processor;
    processor.setNonRealtime (true);
    render::OfflineRenderer renderer (processor, sampleRate, blockSize);
    synth::PluckedGuitar guitar (sampleRate, plucks, kNoiseRms, kSeed);
    std::vector<bench::ReceivedNote> notes;

    renderer.run (
        lengthFrames,
        [&] (juce::AudioBuffer<float>& block, std::int64_t)
        {
            block.clear();
            guitar.render (block.getArrayOfWritePointers(), block.getNumChannels(), block.getNumSamples());
        },
        [&] (const juce::MidiMessage& message, std::int64_t frame)
        {
            if (message.isNoteOnOrOff())
            {
                // The host has the message once the whole block is processed.
                const auto blockEnd = (frame / blockSize + 1) * blockSize;
                const auto velocity = message.isNoteOn() ? message.getVelocity() : 0;
                notes.push_back ({ message.getChannel(), message.getNoteNumber(), velocity, blockEnd });
            }
        });

    return notes;
}

void printTable (double sampleRate, int rounds)
{
    const bench::PluckedTake take (sampleRate, rounds, kSeed);

    std::printf ("\nNote detection at %.0f Hz: frets 0-%d on every string, %d rounds, one pluck per string at a time.\n",
                 sampleRate, synth::kHighestFret, rounds);
    std::printf ("Detected: first note-on after the pluck is the played note and arrives within 50 ms.\n");
    std::printf ("Latency: pluck to the end of the block that carries the note-on (right note, any delay).\n\n");
    std::printf ("| block | string | notes | plucks | detected | wrong note | missed | extra note-ons | median ms | p90 ms |\n");
    std::printf ("|---:|---:|---|---:|---:|---:|---:|---:|---:|---:|\n");

    for (const auto blockSize : kBlockSizes)
    {
        const auto scores = bench::scoreDetection (take.plucks, play (sampleRate, take.lengthFrames, take.plucks, blockSize), sampleRate);

        for (int s = 1; s <= synth::kNumStrings; ++s)
        {
            const auto& score = scores[static_cast<std::size_t> (s - 1)];
            const auto range = noteName (synth::noteAtFret (s, 0)) + "-" + noteName (synth::noteAtFret (s, synth::kHighestFret));
            std::printf ("| %d | %d | %s | %d | %.1f%% | %d | %d | %d | %.1f | %.1f |\n",
                         blockSize, s, range.c_str(), score.plucks, 100.0 * score.accuracy(), score.wrongNote,
                         score.missed, score.extraNoteOns, score.medianLatencyMs(), score.percentile90LatencyMs());
        }
    }
}
}

int main (int argc, char** argv)
{
    std::vector<double> rates;
    int rounds = kDefaultRounds;

    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];

        if (argument == "--rate" && i + 1 < argc)
            rates.push_back (std::stod (argv[++i]));
        else if (argument == "--rounds" && i + 1 < argc)
            rounds = std::max (1, std::stoi (argv[++i]));
        else
        {
            std::cerr << "usage: tonquil_bench_notes [--rate HZ]... [--rounds N]\n";
            return 2;
        }
    }

    if (rates.empty())
        rates = { 44100.0, 48000.0, 96000.0 };

    // The processor's timer and GUI kit expect JUCE's message manager to exist.
    const juce::ScopedJuceInitialiser_GUI juce;

    for (const auto rate : rates)
        printTable (rate, rounds);

    return 0;
}
