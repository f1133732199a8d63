#pragma once

#include "bench/notes/NoteTake.h"

#include <cstdint>

namespace tonquil::bench
{
/**
    A take for measuring note detection: every string plays each of its frets
    0 to 17 once per round, in a shuffled order, one note at a time per string.
    Each note rings for a while, is muted and followed by a short rest; its
    start jitters, so plucks fall anywhere within a block.
*/
struct PluckedTake : NoteTake
{
    static constexpr double kRingSeconds = 0.7;
    static constexpr double kSlotSeconds = 1.0;
    static constexpr double kJitterSeconds = 0.1;

    PluckedTake (double sampleRate, int rounds, std::uint32_t seed);
};
}
