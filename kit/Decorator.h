#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace foleys
{

/**
    The frame that every item draws around its content: margin, border, padding and
    caption from the outside in, with background colour, gradient and image inside the
    margin. The client area is what remains for the item's component.
*/
class Decorator
{
public:
    using PropertyReader = std::function<juce::var (const juce::Identifier&)>;

    /** Reads every decorator property through the item's style look-up. */
    void configure (const PropertyReader& readProperty);

    void paint (juce::Graphics& g, juce::Rectangle<int> bounds) const;

    /** Inside margin, border and padding; the caption lies at its top. */
    juce::Rectangle<int> getContentBounds (juce::Rectangle<int> bounds) const;

    /** Inside margin, border, padding and caption. */
    juce::Rectangle<int> getClientBounds (juce::Rectangle<int> bounds) const;

private:
    int margin = 0;
    int padding = 0;
    float border = 0.0f;
    float radius = 0.0f;
    juce::Colour borderColour;
    juce::Colour backgroundColour { juce::Colours::transparentBlack };
    juce::String gradientText;
    juce::Image backgroundImage;
    juce::RectanglePlacement imagePlacement { juce::RectanglePlacement::centred };
    float backgroundAlpha = 1.0f;
    juce::String caption;
    int captionSize = 0;
    juce::Colour captionColour;
};

} // namespace foleys
