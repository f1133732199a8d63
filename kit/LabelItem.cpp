/*
 * Wraps a centred label whose text, font size and three colours come from the node's style
 * properties.
 */
#include "kit/LabelItem.h"

#include "kit/StyleValues.h"

namespace foleys
{

LabelItem::LabelItem (MagicGUIBuilder& builder, const juce::ValueTree& node) : GuiItem (builder, node)
{
    setColourTranslation ({
        { "label-background", juce::Label::backgroundColourId },
        { "label-outline", juce::Label::outlineColourId },
        { "label-text", juce::Label::textColourId },
    });

    addAndMakeVisible (label);
}

void LabelItem::update()
{
    label.setText (getProperty ("text").toString(), juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);

    // A font-size that does not parse keeps the label's current font.
    if (const auto size = parseNumber (getProperty ("font-size").toString()))
        label.setFont (juce::Font (*size));
}

} // namespace foleys
