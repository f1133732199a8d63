#include "processor/DisplayText.h"

#include "processor/SaturatingTruncation.h"

#include <array>
#include <charconv>

juce::String makeNoteText (std::int32_t note)
{
    return juce::String (note);
}

juce::String makeLevelText (float velocity)
{
    return makeNoteText (truncateToInt (velocity));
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
