#pragma once

#include "bench/notes/NoteTake.h"

#include <cstdint>

namespace tonquil::bench
{
/**
    A take of chords left to ring: every round strums each of a dozen common
    open and barre shapes once, from the lowest of its strings up. Each chord
    rings for seconds, is muted and followed by a short rest, so most strings
    sound together and the low strings hold their lowest notes. A fresh pluck
    carries every harmonic, and strengths vary from string to string.
*/
struct SustainedChordTake : NoteTake
{
    static constexpr int kNumShapes = 12;
    static constexpr double kRingSeconds = 3.0;
    static constexpr double kSlotSeconds = 4.0;
    static constexpr double kStrumStepSeconds = 0.01;

    SustainedChordTake (double sampleRate, int rounds, std::uint32_t seed);
};
}
