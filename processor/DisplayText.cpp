#include "processor/DisplayText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

juce::String makeNoteText (std::int32_t note)
{
    return juce::String (note);
}

juce::String makeLevelText (float velocity)
{
    if (std::isnan (velocity))
        return "0";

    // Limited in double first: converting a float outside the int range is undefined.
    constexpr auto lowest = static_cast<double> (std::numeric_limits<std::int32_t>::min());
    constexpr auto highest = static_cast<double> (std::numeric_limits<std::int32_t>::max());
    const auto limited = std::clamp (std::trunc (static_cast<double> (velocity)), lowest, highest);
    return makeNoteText (static_cast<std::int32_t> (limited));
}

juce::String makeSemitonesText (float semitones)
{
    // std::to_chars is the standard library's fixed notation in the classic locale; the widest
    // double needs 309 digits before the point.
    std::array<char, 320> text {};
    const auto result = std::to_chars (text.data(), text.data() + text.size(),
                                       static_cast<double> (semitones), std::chars_format::fixed, 1);
    return juce::String (text.data(), static_cast<size_t> (result.ptr - text.data()));
}
