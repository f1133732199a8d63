// tonquil_bench_notes: plays synthesized plucked strings through the real
// processor and prints, per rate, block size and string, how many plucks became
// the right note within 50 ms and how long the note-ons took, with a summary
// across the rates; then the same at 48000 Hz for blocks of the lengths hosts
// send (odd, split, random and long); then, per rate and string, how sustained
// chords came out: held notes, bursts of short ones, or notes that end before
// the mute, with the string's level then.

#include "bench/notes/DetectionScore.h"
#include "bench/notes/LevelTrace.h"
#include "bench/notes/NoteTake.h"
#include "bench/notes/PluckedTake.h"
#include "bench/notes/SustainScore.h"
#include "bench/notes/SustainedChordTake.h"
#include "processor/FaustPlugInAudioProcessor.h"
#include "tools/render/OfflineRenderer.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace tonquil;

constexpr int kBlockSizes[] = { 64, 256, 1024 };
// The block a host typically asks for: the summary across rates and the sustained chords use it.
constexpr int kTypicalBlockSize = 256;
// The rate of the table of block lengths that hosts send.
constexpr double kHostBlocksRate = 48000.0;
// The rates the analysis is made for, then the studio rates above them.
constexpr double kDefaultRates[] = { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
// The pickup's hiss under every take.
constexpr float kNoiseRms = 1.0e-4f;
constexpr int kDefaultRounds = 3;
constexpr std::uint32_t kSeed = 2026u;
const char* const kNoteNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

std::string noteName (int note)
{
    return kNoteNames[note % 12] + std::to_string (note / 12 - 1);
}

/** How a host cuts a take into blocks: each of the prepared size, or of the lengths it picks; and
    whether it reactivates the processor now and then. */
struct HostBlocks
{
    std::string name;
    int prepared;
    render::OfflineRenderer::BlockLengths lengths;
    render::HostReactivations reactivations {};
};

/** Each string's level as the analysis left it after the last block. */
bench::LevelTrace::Levels analysedLevels (FaustPlugInAudioProcessor& processor)
{
    bench::LevelTrace::Levels levels {};

    for (int s = 1; s <= synth::kNumStrings; ++s)
        levels[static_cast<std::size_t> (s - 1)] =
            processor.controlMap.getParamValue ("/Tonquil/Inputs/In_" + std::to_string (s) + "/Analysis/Amplitude");

    return levels;
}

/** Plays the take and returns its note messages; levels, when given, receives each string's level
    after every block. */
std::vector<bench::ReceivedNote> play (const bench::NoteTake& take, const HostBlocks& blocks, bench::LevelTrace* levels = nullptr)
{
    FaustPlugInAudioProcessor processor;
    processor.setNonRealtime (true);
    render::OfflineRenderer renderer (processor, take.sampleRate, blocks.prepared, blocks.lengths, blocks.reactivations);
    synth::PluckedGuitar guitar (take.sampleRate, take.plucks, kNoiseRms, kSeed);
    std::vector<bench::ReceivedNote> notes;
    std::int64_t blockEnd = 0;

    renderer.run (
        take.lengthFrames,
        [&] (juce::AudioBuffer<float>& block, std::int64_t start)
        {
            block.clear();
            guitar.render (block.getArrayOfWritePointers(), block.getNumChannels(), block.getNumSamples());
            blockEnd = start + block.getNumSamples();
        },
        [&] (const juce::MidiMessage& message, std::int64_t)
        {
            if (message.isNoteOnOrOff())
            {
                // The host has the message once the whole block is processed.
                const auto velocity = message.isNoteOn() ? message.getVelocity() : 0;
                notes.push_back ({ message.getChannel(), message.getNoteNumber(), velocity, blockEnd });
            }
        },
        [&] (std::int64_t framesDone)
        {
            if (levels != nullptr)
                levels->add (framesDone, analysedLevels (processor));
        });

    return notes;
}

std::vector<bench::ReceivedNote> play (const bench::NoteTake& take, int blockSize, bench::LevelTrace* levels = nullptr)
{
    return play (take, { std::to_string (blockSize), blockSize, {} }, levels);
}

std::string noteRange (int stringNumber)
{
    return noteName (synth::noteAtFret (stringNumber, 0)) + "-" + noteName (synth::noteAtFret (stringNumber, synth::kHighestFret));
}

using DetectionScores = std::array<bench::StringScore, synth::kNumStrings>;

/** Prints one rate's table and returns its scores at the typical block size. */
DetectionScores printDetectionTable (double sampleRate, int rounds)
{
    const bench::PluckedTake take (sampleRate, rounds, kSeed);

    std::printf ("\nNote detection at %.0f Hz: frets 0-%d on every string, %d rounds, one pluck per string at a time.\n",
                 sampleRate, synth::kHighestFret, rounds);
    std::printf ("Detected: first note-on after the pluck is the played note and arrives within 50 ms.\n");
    std::printf ("Latency: pluck to the end of the block that carries the note-on (right note, any delay).\n\n");
    std::printf ("| block | string | notes | plucks | detected | wrong note | missed | extra note-ons | median ms | p90 ms |\n");
    std::printf ("|---:|---:|---|---:|---:|---:|---:|---:|---:|---:|\n");
    DetectionScores atTypicalBlock;

    for (const auto blockSize : kBlockSizes)
    {
        const auto scores = bench::scoreDetection (take.plucks, play (take, blockSize), sampleRate);

        if (blockSize == kTypicalBlockSize)
            atTypicalBlock = scores;

        for (int s = 1; s <= synth::kNumStrings; ++s)
        {
            const auto& score = scores[static_cast<std::size_t> (s - 1)];
            const auto range = noteRange (s);
            std::printf ("| %d | %d | %s | %d | %.1f%% | %d | %d | %d | %.1f | %.1f |\n",
                         blockSize, s, range.c_str(), score.plucks, 100.0 * score.accuracy(), score.wrongNote,
                         score.missed, score.extraNoteOns, score.medianLatencyMs(), score.percentile90LatencyMs());
        }
    }

    return atTypicalBlock;
}

void printDetectionByRate (const std::vector<double>& rates, const std::vector<DetectionScores>& scores)
{
    std::printf ("\nDetected plucks by rate, blocks of %d (the tables above): share of each string's plucks,\n", kTypicalBlockSize);
    std::printf ("and the lowest note among the detected ones.\n\n");
    std::printf ("| rate Hz |");

    for (int s = 1; s <= synth::kNumStrings; ++s)
        std::printf (" string %d %s |", s, noteRange (s).c_str());

    std::printf ("\n|---:|");

    for (int s = 1; s <= synth::kNumStrings; ++s)
        std::printf ("---:|");

    std::printf ("\n");

    for (std::size_t r = 0; r < rates.size(); ++r)
    {
        std::printf ("| %.0f |", rates[r]);

        for (const auto& score : scores[r])
        {
            const auto lowest = score.lowestDetectedNote.has_value() ? "from " + noteName (*score.lowestDetectedNote) : std::string ("none");
            std::printf (" %.1f%% %s |", 100.0 * score.accuracy(), lowest.c_str());
        }

        std::printf ("\n");
    }
}

/** Fixed lengths that are and are not multiples of 128 frames, blocks a host splits, the long
    blocks of mixing sessions, and a host that reactivates the processor while strings ring. */
std::vector<HostBlocks> hostBlockPatterns (double sampleRate)
{
    constexpr int kFixed[] = { 64, 100, 200, 256, 441, 512, 1000, 1024, 2048, 4096, 8192 };
    constexpr int kSplitBlock = 256;
    constexpr int kSplitFirstPart = 100;
    constexpr int kLongestRandom = 512;
    std::vector<HostBlocks> patterns;

    for (const auto length : kFixed)
        patterns.push_back ({ std::to_string (length), length, {} });

    // One block a second split in two, as a host splits its cycle at a loop's end.
    const auto blocksPerSecond = static_cast<int> (sampleRate) / kSplitBlock;
    patterns.push_back ({ "256, one split 100 + 156 a second", kSplitBlock,
                          [blocksPerSecond, block = 0, secondPart = false] (std::int64_t) mutable
                          {
                              if (secondPart)
                              {
                                  secondPart = false;
                                  return kSplitBlock - kSplitFirstPart;
                              }

                              secondPart = ++block % blocksPerSecond == 0;
                              return secondPart ? kSplitFirstPart : kSplitBlock;
                          } });

    patterns.push_back ({ "random, 1 to 512", kLongestRandom,
                          [random = std::mt19937 (kSeed), length = std::uniform_int_distribution<int> (1, kLongestRandom)] (
                              std::int64_t) mutable { return length (random); } });

    // Prepared again, as a host does at every buffer-size change or when the plug-in is switched
    // off and on; more often than any host, so that many plucks ring through a prepare.
    constexpr double kReactivationSeconds = 0.7;
    constexpr double kInactiveSeconds = 0.05;
    const auto every = static_cast<std::int64_t> (kReactivationSeconds * sampleRate);
    patterns.push_back ({ "256, prepared again every 0.7 s", kTypicalBlockSize, {}, { every, 0 } });
    patterns.push_back ({ "256, prepared again every 0.7 s after 50 ms inactive", kTypicalBlockSize, {},
                          { every, static_cast<std::int64_t> (kInactiveSeconds * sampleRate) } });

    return patterns;
}

void printHostBlocksTable (int rounds)
{
    const bench::PluckedTake take (kHostBlocksRate, rounds, kSeed);

    std::printf ("\nNote detection at %.0f Hz in blocks of the lengths hosts send, all strings together (the plucks of\n", kHostBlocksRate);
    std::printf ("the tables above). Late: the right note, after 50 ms. Prepared: the block size the host announced.\n\n");
    std::printf ("| blocks | prepared | detected | late | wrong note | missed | extra note-ons | median ms | p90 ms | detected on strings 1 to 6 |\n");
    std::printf ("|---|---:|---:|---:|---:|---:|---:|---:|---:|---|\n");

    for (const auto& blocks : hostBlockPatterns (kHostBlocksRate))
    {
        const auto scores = bench::scoreDetection (take.plucks, play (take, blocks), kHostBlocksRate);
        bench::StringScore all;
        std::string byString;

        for (const auto& score : scores)
        {
            all += score;
            byString += (byString.empty() ? "" : " / ") + std::to_string (static_cast<int> (100.0 * score.accuracy() + 0.5)) + "%";
        }

        std::printf ("| %s | %d | %.1f%% | %d | %d | %d | %d | %.1f | %.1f | %s |\n", blocks.name.c_str(), blocks.prepared,
                     100.0 * all.accuracy(), static_cast<int> (all.latenciesMs.size()) - all.detected, all.wrongNote, all.missed,
                     all.extraNoteOns, all.medianLatencyMs(), all.percentile90LatencyMs(), byString.c_str());
    }
}

void printSustainRow (double rate, const std::string& strings, const bench::SustainScore& score)
{
    const auto earlyEndLevel = score.medianEarlyEndLevelDb();
    char earlyEndLevelText[16] = "-";

    if (earlyEndLevel.has_value())
        std::snprintf (earlyEndLevelText, sizeof (earlyEndLevelText), "%.1f", *earlyEndLevel);

    std::printf ("| %.0f | %s | %d | %d | %d | %d | %d | %d | %d | %s |\n", rate, strings.c_str(), score.played, score.missed,
                 score.noteOns, score.rightNoteOns, score.extraNoteOns, score.shortNotes, score.earlyEnds, earlyEndLevelText);
}

void printSustainTable (const std::vector<double>& rates, int rounds)
{
    std::printf ("\nSustained chords: %d chord shapes strummed once per round, %d rounds, each left to ring %.0f s, blocks of %d.\n",
                 bench::SustainedChordTake::kNumShapes, rounds, bench::SustainedChordTake::kRingSeconds, kTypicalBlockSize);
    std::printf ("Played: notes struck on the string. Missed: played notes that brought no note-on.\n");
    std::printf ("Right: note-ons that carry the note the string plays. Extra: note-ons beyond the first of a played note.\n");
    std::printf ("Short: notes that end within %.0f ms of their note-on, the analysis losing and finding the string.\n",
                 bench::SustainScore::kShortNoteSeconds * 1000.0);
    std::printf ("Early: notes that end more than %.0f ms before their string is muted. Early dB: the median of the string's\n",
                 bench::SustainScore::kEarlyEndSeconds * 1000.0);
    std::printf ("level when such a note ends, relative to the highest level it reached since its pluck (the analysis's level).\n\n");
    std::printf ("| rate Hz | string | played | missed | note-ons | right | extra | short | early | early dB |\n");
    std::printf ("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");

    for (const auto rate : rates)
    {
        const bench::SustainedChordTake take (rate, rounds, kSeed);
        bench::LevelTrace levels;
        const auto messages = play (take, kTypicalBlockSize, &levels);
        const auto scores = bench::scoreSustain (take.plucks, messages, levels, rate);
        bench::SustainScore allStrings;

        for (int s = 1; s <= synth::kNumStrings; ++s)
        {
            const auto& score = scores[static_cast<std::size_t> (s - 1)];
            printSustainRow (rate, std::to_string (s), score);
            allStrings += score;
        }

        printSustainRow (rate, "all", allStrings);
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
        rates.assign (std::begin (kDefaultRates), std::end (kDefaultRates));

    // The processor's timer and GUI kit expect JUCE's message manager to exist.
    const juce::ScopedJuceInitialiser_GUI juce;

    std::vector<DetectionScores> detectionByRate;

    for (const auto rate : rates)
        detectionByRate.push_back (printDetectionTable (rate, rounds));

    printDetectionByRate (rates, detectionByRate);
    printHostBlocksTable (rounds);
    printSustainTable (rates, rounds);

    return 0;
}
