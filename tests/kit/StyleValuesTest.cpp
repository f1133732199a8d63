/*
 * Checks the style value parsers: colours as ARGB hex or JUCE colour names, plain and percentage
 * numbers, linear-gradient text laid over an area, and rounding of halves to even. Each parser
 * returns an empty optional for text it cannot read, and the tables list such cases alongside the
 * valid ones.
 */
#include "kit/StyleValues.h"

#include <gtest/gtest.h>

namespace
{
using namespace foleys;

TEST (StyleValues, coloursAreArgbHexOrJuceNames)
{
    // Eight hex digits are read as AARRGGBB, and six digits get an opaque FF alpha. Seven digits,
    // empty text and unknown names give no colour.
    const std::pair<const char*, std::optional<juce::Colour>> cases[] = {
        { "FF0080D6", juce::Colour (0xff0080d6) },
        { "25000000", juce::Colour (0x25000000) },
        { "00000000", juce::Colour (0x00000000) },
        { "0080D6", juce::Colour (0xff0080d6) },
        { "black", juce::Colours::black },
        { "silver", juce::Colours::silver },
        { "transparentblack", juce::Colours::transparentBlack },
        { "", std::nullopt },
        { "notacolour", std::nullopt },
        { "FF0080D", std::nullopt },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (parseColour (text), expected) << text;
}

TEST (StyleValues, emptyNumbersAreUnsetAndLengthsMayBePercent)
{
    EXPECT_EQ (parseNumber (""), std::nullopt);
    EXPECT_EQ (parseNumber ("80"), 80.0f);
    EXPECT_EQ (parseNumber ("-3"), -3.0f);
    EXPECT_EQ (parseNumber ("wide"), std::nullopt);
    // A percentage is taken of the reference length, so 25% of 400 is 100. A bare number ignores
    // the reference, and a lone % is not a length.
    EXPECT_EQ (parseLength ("25%", 400.0f), 100.0f);
    EXPECT_EQ (parseLength ("15", 400.0f), 15.0f);
    EXPECT_EQ (parseLength ("%", 400.0f), std::nullopt);
}

TEST (StyleValues, linearGradientRunsAlongItsAngleThroughTheCentre)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, 100.0f, 50.0f);
    // An angle of 180 runs top to bottom through the centre of the 100 × 50 area, from (50, 0) to
    // a point at y = 50.
    const auto vertical = parseGradient ("linear-gradient(180,0% ff000000,100% ffffffff)", area);
    ASSERT_TRUE (vertical.has_value());
    EXPECT_NEAR (vertical->point1.x, 50.0f, 1e-3f);
    EXPECT_NEAR (vertical->point1.y, 0.0f, 1e-3f);
    EXPECT_NEAR (vertical->point2.y, 50.0f, 1e-3f);
    EXPECT_EQ (vertical->getColour (0), juce::Colours::black);

    const auto stops = parseGradient ("linear-gradient(354,0% ff199eff,99% ff1d74cc)", area);
    ASSERT_TRUE (stops.has_value());
    // The test expects the 99% stop's colour at position 1.0 as well.
    EXPECT_EQ (stops->getColourAtPosition (0.0), juce::Colour (0xff199eff));
    EXPECT_EQ (stops->getColourAtPosition (1.0), juce::Colour (0xff1d74cc));

    // A missing stop list, a single stop, a different function name and a non-numeric angle each
    // fail to parse.
    for (const auto* broken : { "", "linear-gradient(90)", "linear-gradient(90,0% ff000000)", "radial(1,0% black,1% black)",
                                "linear-gradient(x,0% black,100% white)" })
        EXPECT_FALSE (parseGradient (broken, area).has_value()) << broken;
}

TEST (StyleValues, roundsHalvesToEven)
{
    // Ties go to the even neighbour: 0.5 becomes 0, 2.5 becomes 2, 63.5 becomes 64 and −0.5
    // becomes 0. Other values round to nearest, so 12.7 becomes 13 and 126.49 becomes 126.
    const std::pair<double, int> cases[] = { { 0.5, 0 }, { 1.5, 2 }, { 2.5, 2 }, { 12.7, 13 }, { 63.5, 64 }, { 126.49, 126 }, { -0.5, 0 } };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ (roundHalfToEven (value), expected) << value;
}
} // namespace
