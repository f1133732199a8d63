#pragma once

#include "kit/GuiItem.h"

namespace foleys
{

/** A "TextButton": shows `text`; a click runs the state's trigger named by `onClick`. */
class TextButtonItem final : public GuiItem
{
public:
    TextButtonItem (MagicGUIBuilder& builder, const juce::ValueTree& node);

    juce::Component* getWrappedComponent() override { return &button; }
    void update() override;

    juce::TextButton& getButton() { return button; }

private:
    juce::TextButton button;
};

} // namespace foleys
