#pragma once

#include "kit/GuiItem.h"

#include <memory>
#include <vector>

namespace foleys
{

/**
    A "View": builds an item for every child node and lays them out in its client area,
    with flex box (`flex-direction` row or column, `min-`/`max-width`/`-height`,
    `flex-grow`, `flex-shrink`), or with `display` "contents" at each child's own
    `pos-x`, `pos-y`, `pos-width`, `pos-height` inside its content area.
*/
class ContainerItem final : public GuiItem
{
public:
    ContainerItem (MagicGUIBuilder& builder, const juce::ValueTree& node);

    juce::Component* getWrappedComponent() override { return nullptr; }
    void update() override;

    int getNumChildItems() const;
    GuiItem* getChildItem (int index) const;

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex) override;

private:
    void layoutChildren() override;
    void layoutWithFlexBox();
    void layoutAtOwnPositions();
    void rebuildChildren();

    std::vector<std::unique_ptr<GuiItem>> children;
};

} // namespace foleys
