#pragma once

#include "kit/GuiItem.h"

namespace foleys
{

/** A "Label": shows `text` (the decorator draws any `caption` above it). */
class LabelItem final : public GuiItem
{
public:
    LabelItem (MagicGUIBuilder& builder, const juce::ValueTree& node);

    juce::Component* getWrappedComponent() override { return &label; }
    void update() override;

private:
    juce::Label label;
};

} // namespace foleys
