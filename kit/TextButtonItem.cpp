#include "kit/TextButtonItem.h"

#include "kit/MagicGUIBuilder.h"

namespace foleys
{

TextButtonItem::TextButtonItem (MagicGUIBuilder& builder, const juce::ValueTree& node) : GuiItem (builder, node)
{
    setColourTranslation ({
        { "button-color", juce::TextButton::buttonColourId },
        { "button-on-color", juce::TextButton::buttonOnColourId },
        { "button-off-text", juce::TextButton::textColourOffId },
        { "button-on-text", juce::TextButton::textColourOnId },
    });

    addAndMakeVisible (button);
}

void TextButtonItem::update()
{
    button.setButtonText (getProperty ("text").toString());

    // The trigger is looked up at click time, so an action added after the editor was
    // built (or replaced since) is the one that runs.
    const auto triggerName = getProperty ("onClick").toString();
    button.onClick = [this, triggerName] {
        if (triggerName.isEmpty())
            return;

        if (auto action = getMagicState().getTrigger (triggerName))
            action();
    };
}

} // namespace foleys
