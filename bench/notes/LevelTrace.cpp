/*
 * Keeps each block's per-string levels in the order added and answers lookups by frame with a
 * binary search, which relies on blockEnd rising from entry to entry.
 */
#include "bench/notes/LevelTrace.h"

#include <algorithm>

namespace tonquil::bench
{
namespace
{
std::size_t indexOf (int stringNumber) { return static_cast<std::size_t> (stringNumber - 1); }
}

void LevelTrace::add (std::int64_t blockEnd, const Levels& levels)
{
    entries.push_back ({ blockEnd, levels });
}

float LevelTrace::levelAt (int stringNumber, std::int64_t frame) const
{
    const auto after = firstEndingAfter (frame);
    // A level counts once its block has ended: with blocks ending at 256 and 512, frame 256 reads
    // the first.
    return after == entries.begin() ? 0.0f : std::prev (after)->levels[indexOf (stringNumber)];
}

float LevelTrace::peakBetween (int stringNumber, std::int64_t from, std::int64_t until) const
{
    auto peak = 0.0f;
    const auto end = firstEndingAfter (until);

    // If no block ends in the range, the peak stays 0.
    for (auto entry = firstEndingAfter (from); entry < end; ++entry)
        peak = std::max (peak, entry->levels[indexOf (stringNumber)]);

    return peak;
}

std::vector<LevelTrace::Entry>::const_iterator LevelTrace::firstEndingAfter (std::int64_t frame) const
{
    return std::upper_bound (entries.begin(), entries.end(), frame,
                             [] (std::int64_t f, const Entry& entry) { return f < entry.blockEnd; });
}
}
