/*
 * Keeps an item's frame properties as fields that configure reads once and that paint and the
 * bounds methods then use. Painting goes from the margin inwards: the background colour, then the
 * gradient and the image over it, then the border, then the caption in the top strip of the
 * content area. The bounds methods shrink the rectangle by the margin, the rounded border width
 * and the padding, and the client area also drops the caption strip.
 */
#include "kit/Decorator.h"

#include "kit/NamedImages.h"
#include "kit/StyleValues.h"

namespace foleys
{

namespace
{
// Any other name gives centred placement.
juce::RectanglePlacement placementFor (const juce::String& name)
{
    if (name == "fill")
        return juce::RectanglePlacement::fillDestination;
    if (name == "stretch")
        return juce::RectanglePlacement::stretchToFit;
    return juce::RectanglePlacement::centred;
}

// Caption glyphs take this share of the caption strip's height.
constexpr float kCaptionFontShare = 0.8f;
} // namespace

void Decorator::configure (const PropertyReader& readProperty)
{
    const auto text = [&readProperty] (const char* name) { return readProperty (juce::Identifier (name)).toString(); };
    const auto number = [&text] (const char* name) { return parseNumber (text (name)).value_or (0.0f); };
    const auto colour = [&text] (const char* name, juce::Colour fallback) { return parseColour (text (name)).value_or (fallback); };

    // Values that are absent or do not parse read as 0; margin and padding are rounded, and border
    // and radius are kept non-negative.
    margin = juce::roundToInt (number ("margin"));
    padding = juce::roundToInt (number ("padding"));
    border = std::max (0.0f, number ("border"));
    radius = std::max (0.0f, number ("radius"));
    borderColour = colour ("border-color", juce::Colours::silver);
    backgroundColour = colour ("background-color", juce::Colours::transparentBlack);
    gradientText = text ("background-gradient");
    backgroundImage = getNamedImage (text ("background-image"));
    imagePlacement = placementFor (text ("image-placement"));
    // Opacity defaults to fully opaque and is clamped to 0..1.
    backgroundAlpha = juce::jlimit (0.0f, 1.0f, parseNumber (text ("background-alpha")).value_or (1.0f));
    caption = text ("caption");
    captionSize = std::max (0, juce::roundToInt (number ("caption-size")));
    captionColour = colour ("caption-color", juce::Colours::silver);
}

void Decorator::paint (juce::Graphics& g, juce::Rectangle<int> bounds) const
{
    const auto area = bounds.reduced (margin).toFloat();
    if (area.isEmpty())
        return;

    g.setColour (backgroundColour);
    g.fillRoundedRectangle (area, radius);

    if (const auto gradient = parseGradient (gradientText, area))
    {
        g.setGradientFill (*gradient);
        g.fillRoundedRectangle (area, radius);
    }

    if (backgroundImage.isValid())
    {
        g.setOpacity (backgroundAlpha);
        g.drawImage (backgroundImage, area, imagePlacement);
        g.setOpacity (1.0f);
    }

    if (border > 0.0f)
    {
        g.setColour (borderColour);
        // Insetting by half the stroke width keeps the stroke, which is centred on its path,
        // inside the margin area.
        g.drawRoundedRectangle (area.reduced (border * 0.5f), radius, border);
    }

    if (caption.isNotEmpty() && captionSize > 0)
    {
        g.setColour (captionColour);
        // A caption-size of 20 gives a 16-point font.
        g.setFont (static_cast<float> (captionSize) * kCaptionFontShare);
        g.drawFittedText (caption, getContentBounds (bounds).withHeight (captionSize), juce::Justification::centred, 1);
    }
}

juce::Rectangle<int> Decorator::getContentBounds (juce::Rectangle<int> bounds) const
{
    // Example: 100x50 bounds with margin 4, border 1.6 (rounded to 2) and padding 3 leave 82x32.
    return bounds.reduced (margin).reduced (juce::roundToInt (border)).reduced (padding);
}

juce::Rectangle<int> Decorator::getClientBounds (juce::Rectangle<int> bounds) const
{
    auto client = getContentBounds (bounds);
    // With a caption-size of 0 a caption removes nothing, which matches paint, since paint then
    // draws no caption.
    if (caption.isNotEmpty())
        client.removeFromTop (captionSize);

    return client;
}

} // namespace foleys
