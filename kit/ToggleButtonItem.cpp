/*
 * Wraps a toggle button as a layout item whose update sets its text and binds it to the processor
 * parameter named by `parameter`.
 */
#include "kit/ToggleButtonItem.h"

#include "kit/MagicGUIBuilder.h"
#include "kit/ParameterLookup.h"

namespace foleys
{

ToggleButtonItem::ToggleButtonItem (MagicGUIBuilder& builder, const juce::ValueTree& node) : GuiItem (builder, node)
{
    setColourTranslation ({
        { "toggle-text", juce::ToggleButton::textColourId },
        { "toggle-tick", juce::ToggleButton::tickColourId },
        { "toggle-tick-disabled", juce::ToggleButton::tickDisabledColourId },
    });

    addAndMakeVisible (button);
}

void ToggleButtonItem::update()
{
    // The old binding is dropped first; when no parameter matches the new name, the button stays
    // unbound.
    attachment.reset();
    button.setButtonText (getProperty ("text").toString());

    if (auto* parameter = findParameter (getMagicState().getProcessor(), getProperty ("parameter").toString()))
        attachment = std::make_unique<juce::ButtonParameterAttachment> (*parameter, button);
}

} // namespace foleys
