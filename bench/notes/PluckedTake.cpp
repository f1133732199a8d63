/*
 * Builds the plucks string by string. Each string keeps its own slot counter, so the six strings
 * play at the same time, one fret per one-second slot.
 */
#include "bench/notes/PluckedTake.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace tonquil::bench
{
PluckedTake::PluckedTake (double rate, int rounds, std::uint32_t seed) : NoteTake { rate, 0, {} }
{
    constexpr int fretsPerRound = synth::kHighestFret + 1;
    const auto slotFrames = static_cast<std::int64_t> (kSlotSeconds * rate);
    const auto ringFrames = static_cast<std::int64_t> (kRingSeconds * rate);
    std::mt19937 random (seed);
    std::uniform_int_distribution<std::int64_t> jitter (0, static_cast<std::int64_t> (kJitterSeconds * rate));
    std::uniform_real_distribution<float> strength (0.15f, 0.6f);

    for (int s = 1; s <= synth::kNumStrings; ++s)
    {
        std::int64_t slot = 0;

        for (int round = 0; round < rounds; ++round)
        {
            std::vector<int> frets (fretsPerRound);
            std::iota (frets.begin(), frets.end(), 0);
            std::shuffle (frets.begin(), frets.end(), random);

            for (const auto fret : frets)
                plucks.push_back ({ s, synth::noteAtFret (s, fret), slot++ * slotFrames + jitter (random), ringFrames, strength (random) });
        }
    }

    // One spare slot after the last round leaves room for the final jittered pluck to ring.
    lengthFrames = static_cast<std::int64_t> (rounds) * fretsPerRound * slotFrames + slotFrames;
}
}
