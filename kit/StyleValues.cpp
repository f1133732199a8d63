/*
 * Parses the attribute texts of the layout: colours, numbers, lengths, flags and linear gradients,
 * each unset for text it cannot read, plus a half-to-even rounding helper.
 */
#include "kit/StyleValues.h"

#include <cmath>

namespace foleys
{

std::optional<juce::Colour> parseColour (const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return {};

    // Hex applies only at eight or six digits; other all-hex text, such as "fff", goes on to the
    // name lookup.
    if (trimmed.containsOnly ("0123456789abcdefABCDEF"))
    {
        if (trimmed.length() == 8)
            return juce::Colour (static_cast<juce::uint32> (trimmed.getHexValue64()));

        if (trimmed.length() == 6)
            return juce::Colour (static_cast<juce::uint32> (0xff000000u | static_cast<juce::uint32> (trimmed.getHexValue32())));
    }

    // JUCE's colour table has no transparent entries.
    if (trimmed.equalsIgnoreCase ("transparentblack"))
        return juce::Colours::transparentBlack;
    if (trimmed.equalsIgnoreCase ("transparentwhite"))
        return juce::Colours::transparentWhite;

    // This is the fallback passed to the name lookup, so a result equal to it means the name is
    // not in JUCE's table.
    const auto unknown = juce::Colour (0x00123456);
    const auto named = juce::Colours::findColourForName (trimmed, unknown);
    if (named == unknown)
        return {};

    return named;
}

std::optional<float> parseNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    // Only digits, signs, points and exponents are allowed, so "12px" or "auto" is unset instead
    // of being read in part.
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789.-+eE"))
        return {};

    return trimmed.getFloatValue();
}

std::optional<float> parseLength (const juce::String& text, float referenceLength)
{
    const auto trimmed = text.trim();
    if (trimmed.endsWithChar ('%'))
    {
        const auto percent = parseNumber (trimmed.dropLastCharacters (1));
        if (! percent)
            return {};

        // For example "50%" of a reference length of 200 gives 100; a lone "%" is unset.
        return *percent * referenceLength / 100.0f;
    }

    return parseNumber (trimmed);
}

bool parseFlag (const juce::String& text, bool whenEmpty)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return whenEmpty;

    return trimmed == "1" || trimmed.equalsIgnoreCase ("true") || trimmed.equalsIgnoreCase ("yes");
}

std::optional<juce::ColourGradient> parseGradient (const juce::String& text, juce::Rectangle<float> area)
{
    const auto trimmed = text.trim();
    const juce::String prefix ("linear-gradient(");
    if (! trimmed.startsWithIgnoreCase (prefix) || ! trimmed.endsWithChar (')'))
        return {};

    auto parts = juce::StringArray::fromTokens (trimmed.substring (prefix.length(), trimmed.length() - 1), ",", "");
    parts.trim();
    if (parts.size() < 3)
        return {};

    const auto angle = parseNumber (parts[0]);
    if (! angle)
        return {};

    std::vector<std::pair<double, juce::Colour>> stops;
    for (int i = 1; i < parts.size(); ++i)
    {
        const auto stop = juce::StringArray::fromTokens (parts[i], " ", "");
        // Each stop must be exactly a percent position and a colour, as in "25% red"; one bad stop
        // makes the whole gradient unset.
        if (stop.size() != 2 || ! stop[0].endsWithChar ('%'))
            return {};

        const auto position = parseNumber (stop[0].dropLastCharacters (1));
        const auto colour = parseColour (stop[1]);
        if (! position || ! colour)
            return {};

        stops.emplace_back (juce::jlimit (0.0, 1.0, *position / 100.0), *colour);
    }

    if (stops.size() < 2)
        return {};

    // A stable sort keeps stops with equal positions in written order, so two stops at 50% give a
    // hard edge.
    std::stable_sort (stops.begin(), stops.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });

    // Outside the first and the last stop the colour stays that of the stop.
    juce::ColourGradient gradient;
    gradient.isRadial = false;
    gradient.addColour (0.0, stops.front().second);
    for (const auto& [position, colour] : stops)
        if (position > 0.0)
            gradient.addColour (position, colour);
    if (stops.back().first < 1.0)
        gradient.addColour (1.0, stops.back().second);

    const auto radians = juce::degreesToRadians (*angle);
    // Angle 0 points up, since screen y grows downward; 90 points right.
    const juce::Point<float> direction { std::sin (radians), -std::cos (radians) };
    // For a 200 x 100 area at 90 degrees halfLength is 100, so the line runs from the middle of
    // the left edge to the middle of the right edge; at 45 degrees it is about 106.
    const auto halfLength = 0.5f * (std::abs (area.getWidth() * direction.x) + std::abs (area.getHeight() * direction.y));
    gradient.point1 = area.getCentre() - direction * halfLength;
    gradient.point2 = area.getCentre() + direction * halfLength;
    return gradient;
}

int roundHalfToEven (double value)
{
    const auto nearest = std::round (value);
    // An exact half is rounded on value / 2 and doubled: 2.5 gives 2 * round(1.25) = 2, 3.5 gives
    // 2 * round(1.75) = 4, and -2.5 gives -2.
    if (std::abs (value - std::trunc (value)) == 0.5)
        return static_cast<int> (2.0 * std::round (value / 2.0));

    return static_cast<int> (nearest);
}

} // namespace foleys
