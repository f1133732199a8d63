#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace foleys
{

// Readers for the attribute texts of the layout document. Every reader answers
// "unset" (an empty optional) for a text it cannot read, so a property falls back to
// the item's own default instead of a made-up value.

/** Eight hex digits ARGB ("FF0080D6"), six hex digits RGB (opaque), or a JUCE colour
    name ("black", "silver", "transparentblack"). */
std::optional<juce::Colour> parseColour (const juce::String& text);

/** A number; an empty text is unset. */
std::optional<float> parseNumber (const juce::String& text);

/** A position or size: pixels, or percent of the reference length when it ends in "%". */
std::optional<float> parseLength (const juce::String& text, float referenceLength);

/** A text that means true: "1", "true", "yes" (any case). */
bool parseFlag (const juce::String& text, bool whenEmpty);

/** "linear-gradient(angle, p% colour, ...)": the angle in degrees runs clockwise from
    "upwards", like CSS; the gradient line crosses the area through its centre and is as
    long as the area's extent along that direction. Unset unless there are two or more
    readable colour stops. */
std::optional<juce::ColourGradient> parseGradient (const juce::String& text, juce::Rectangle<float> area);

/** Rounds halves to the even neighbour (0.5 -> 0, 1.5 -> 2, 12.5 -> 12). */
int roundHalfToEven (double value);

} // namespace foleys
