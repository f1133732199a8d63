#pragma once

#include <array>

namespace tonquil
{
inline constexpr int kStringCount = 6;

/** What sets one string's analysis apart from the others. */
struct StringSetup
{
    int number;       // 1 to 6, as in the box labels "In 1" to "In 6"
    int inputIndex;   // engine input that carries the string: number + 1
    float cutoff;     // Hz, low-pass ahead of the decimator
    int decimation;   // factor of the decimator; the tracker runs at the reduced rate
    const char* boxLabel;
    const char* gainLabel;
    const char* freqPath;
    const char* coherencePath;
};

/** Index = string number − 1. The low strings are decimated further: their
    periods still fit the tracker's 52-sample search at the reduced rate. */
inline constexpr std::array<StringSetup, kStringCount> kStringSetups{{
    {1, 2, 1200.0f, 8, "In 1", "gain1", "/Tonquil/Inputs/In_1/Analysis/freq", "/Tonquil/Inputs/In_1/Analysis/coherence"},
    {2, 3, 885.0f, 8, "In 2", "gain2", "/Tonquil/Inputs/In_2/Analysis/freq", "/Tonquil/Inputs/In_2/Analysis/coherence"},
    {3, 4, 700.0f, 8, "In 3", "gain3", "/Tonquil/Inputs/In_3/Analysis/freq", "/Tonquil/Inputs/In_3/Analysis/coherence"},
    {4, 5, 525.0f, 8, "In 4", "gain4", "/Tonquil/Inputs/In_4/Analysis/freq", "/Tonquil/Inputs/In_4/Analysis/coherence"},
    {5, 6, 400.0f, 16, "In 5", "gain5", "/Tonquil/Inputs/In_5/Analysis/freq", "/Tonquil/Inputs/In_5/Analysis/coherence"},
    {6, 7, 300.0f, 16, "In 6", "gain6", "/Tonquil/Inputs/In_6/Analysis/freq", "/Tonquil/Inputs/In_6/Analysis/coherence"},
}};
} // namespace tonquil
