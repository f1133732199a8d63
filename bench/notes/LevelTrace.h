#pragma once

#include "tools/synth/StandardTuning.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tonquil::bench
{
/**
    Each string's level as the analysis published it after every block of a
    take ("Amplitude", the level that the conversion turns into velocity),
    kept with the frame at which the block ends. It tells a note that ended
    because its string died away from one that the analysis lost while the
    string still rang.
*/
class LevelTrace
{
public:
    using Levels = std::array<float, synth::kNumStrings>;

    /** Adds the levels after the block that ends at blockEnd; blocks come in order. */
    void add (std::int64_t blockEnd, const Levels& levels);

    /** The string's level after the last block that ended at or before frame; 0 before the first. */
    float levelAt (int stringNumber, std::int64_t frame) const;

    /** The string's highest level after the blocks that end after from and at or before until. */
    float peakBetween (int stringNumber, std::int64_t from, std::int64_t until) const;

private:
    struct Entry
    {
        std::int64_t blockEnd;
        Levels levels;
    };

    std::vector<Entry>::const_iterator firstEndingAfter (std::int64_t frame) const;

    std::vector<Entry> entries;
};
}
