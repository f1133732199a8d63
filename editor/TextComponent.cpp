#include "editor/TextComponent.h"

namespace
{
constexpr float kFontHeight = 16.0f;
const juce::Colour kBackground { 0xff000000 };
const juce::Colour kTextColour { 0xfff5f5f5 };
}

TextComponent::TextComponent (juce::String lineText)
    : text (std::move (lineText))
{
    setSize (width, height);
}

TextComponent::~TextComponent() = default;

void TextComponent::paint (juce::Graphics& g)
{
    g.fillAll (kBackground);
    g.setColour (kTextColour);
    g.setFont (kFontHeight);
    // A line too long for the window ends in an ellipsis rather than wrapping.
    g.drawText (text, getLocalBounds().toFloat(), juce::Justification::centred, true);
}
