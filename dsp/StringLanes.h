#pragma once

#include "dsp/StringAnalysis.h"
#include "dsp/StringSetup.h"

#include <array>
#include <cstddef>

namespace tonquil
{
/** The six strings' stages run side by side, one string per lane.

    Two groups of three strings, 5, 3, 1 and 6, 4, 2, fill the two halves of
    eight lanes; each half's spare lane repeats the group's first string, so
    it computes the same values and writes nothing of its own. Each lane
    computes bit for bit what its string's own filter, tracker and followers
    compute. Allocates nothing.
*/
class StringLanes
{
public:
    static constexpr std::size_t kLanes = 8;
    static constexpr std::size_t kGroups = 2;
    static constexpr std::size_t kLanesPerGroup = kLanes / kGroups;
    static constexpr std::size_t kStringsPerGroup = 3;

    /** Index = string number − 1. */
    StringLanes(std::array<StringAnalysis, kStringCount>& strings, float* const* inputs) noexcept;

    /** Low-passes every string's channel in place; the six channels must be distinct buffers. */
    void lowPass(int count) noexcept;

    /** Decimates every string's channel in place and feeds its tracker. */
    void decimateAndTrack(int count) noexcept;

    /** Runs the envelope followers over every string's channel and copies
        input 0 to output 0 and input 1 to output 1. Sample by sample this
        follows strings 5, 3, 1, copies output 0, follows strings 6, 4, 2 and
        copies output 1, whatever buffers coincide. */
    void follow(int count, float* const* inputs, float* const* outputs) noexcept;

private:
    std::array<StringAnalysis*, kLanes> strings;
    std::array<float*, kLanes> channels;
};
} // namespace tonquil
