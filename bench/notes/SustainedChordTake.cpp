#include "bench/notes/SustainedChordTake.h"

#include <array>
#include <random>

namespace tonquil::bench
{
namespace
{
constexpr int kUnplayed = -1;

// Frets from string 6 to string 1, as a chord chart reads.
using ChordShape = std::array<int, synth::kNumStrings>;

constexpr std::array<ChordShape, SustainedChordTake::kNumShapes> kShapes { {
    { 0, 0, 0, 0, 0, 0 },                  // the open strings
    { 0, 2, 2, 1, 0, 0 },                  // E
    { 0, 2, 2, 0, 0, 0 },                  // Em
    { kUnplayed, 0, 2, 2, 2, 0 },          // A
    { kUnplayed, 0, 2, 2, 1, 0 },          // Am
    { kUnplayed, kUnplayed, 0, 2, 3, 2 },  // D
    { kUnplayed, 3, 2, 0, 1, 0 },          // C
    { 3, 2, 0, 0, 0, 3 },                  // G
    { 1, 3, 3, 2, 1, 1 },                  // F
    { 3, 5, 5, 4, 3, 3 },                  // G, barred at the third fret
    { 5, 7, 7, 6, 5, 5 },                  // A, barred at the fifth fret
    { kUnplayed, 7, 9, 9, 9, 7 },          // E, barred at the seventh fret
} };
}

SustainedChordTake::SustainedChordTake (double rate, int rounds, std::uint32_t seed) : NoteTake { rate, 0, {} }
{
    const auto slotFrames = static_cast<std::int64_t> (kSlotSeconds * rate);
    const auto ringFrames = static_cast<std::int64_t> (kRingSeconds * rate);
    const auto strumStepFrames = static_cast<std::int64_t> (kStrumStepSeconds * rate);
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> strength (0.4f, 0.7f);
    std::int64_t chordStart = 0;

    for (int round = 0; round < rounds; ++round)
    {
        for (const auto& shape : kShapes)
        {
            std::int64_t strumOffset = 0;

            for (int s = synth::kNumStrings; s >= 1; --s)
            {
                const auto fret = shape[static_cast<std::size_t> (synth::kNumStrings - s)];

                if (fret == kUnplayed)
                    continue;

                // Every string of the chord is muted at once, however late the strum reached it.
                plucks.push_back ({ s, synth::noteAtFret (s, fret), chordStart + strumOffset, ringFrames - strumOffset,
                                    strength (random) });
                strumOffset += strumStepFrames;
            }

            chordStart += slotFrames;
        }
    }

    lengthFrames = chordStart;
}
}
