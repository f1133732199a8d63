#pragma once

#include "dsp/StringAnalysis.h"

#include <array>
#include <cstddef>
#include <span>

namespace tonquil
{
/** Four strings' per-sample stages run side by side, one string per lane.

    Each lane computes bit for bit what the string's own filter and followers
    compute; only strings that do not depend on each other run together. A
    string may fill more than one lane when fewer than four are at hand: its
    twin lanes compute and write the same values. Allocates nothing.
*/
class StringLanes
{
public:
    static constexpr std::size_t kLanes = 4;

    /** Up to four strings; spare lanes repeat the first. */
    StringLanes(std::span<StringAnalysis* const> stringsToUse, float* const* inputs) noexcept;

    /** Low-passes every string's channel in place; the channels must be distinct buffers. */
    void lowPass(int count) noexcept;

    /** Decimates every string's channel in place and feeds its tracker. */
    void decimateAndTrack(int count) noexcept;

    /** Runs the envelope followers over every string's channel; the zones are left to the strings. */
    void follow(int count) noexcept;

private:
    std::array<StringAnalysis*, kLanes> strings;
    std::array<float*, kLanes> channels;
    std::size_t distinct;
};
} // namespace tonquil
