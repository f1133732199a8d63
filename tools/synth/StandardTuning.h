#pragma once

#include <array>
#include <cmath>

namespace tonquil::synth
{
/** Strings are numbered 1 (high E) to 6 (low E), as on the pickup. */
inline constexpr int kNumStrings = 6;

/** The highest fret the bench and tests play; most guitars reach about 20. */
inline constexpr int kHighestFret = 17;

/** MIDI notes of the open strings in standard tuning, string 1 first: E4 B3 G3 D3 A2 E2. */
inline constexpr std::array<int, kNumStrings> kOpenStringNotes { 64, 59, 55, 50, 45, 40 };

/** The note a string sounds when stopped at a fret (0 is the open string). */
constexpr int noteAtFret (int stringNumber, int fret)
{
    return kOpenStringNotes[static_cast<std::size_t> (stringNumber - 1)] + fret;
}

/** Equal temperament with A4 (note 69) at 440 Hz. */
inline double noteFrequency (double midiNote)
{
    return 440.0 * std::exp2 ((midiNote - 69.0) / 12.0);
}
}
