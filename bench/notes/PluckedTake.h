#pragma once

#include "tools/synth/PluckedGuitar.h"

#include <cstdint>
#include <vector>

namespace tonquil::bench
{
/**
    A take for measuring note detection: every string plays each of its frets
    0 to 17 once per round, in a shuffled order, one note at a time per string.
    Each note rings for a while, is muted and followed by a short rest; its
    start jitters, so plucks fall anywhere within a block.
*/
struct PluckedTake
{
    static constexpr double kRingSeconds = 0.7;
    static constexpr double kSlotSeconds = 1.0;
    static constexpr double kJitterSeconds = 0.1;

    PluckedTake (double sampleRate, int rounds, std::uint32_t seed);

    double sampleRate;
    std::int64_t lengthFrames;
    std::vector<synth::Pluck> plucks;
};
}
