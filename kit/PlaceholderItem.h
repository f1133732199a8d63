#pragma once

#include "kit/GuiItem.h"

namespace foleys
{

/** Stands in for an element name without a factory: draws only the decorator. */
class PlaceholderItem final : public GuiItem
{
public:
    using GuiItem::GuiItem;

    juce::Component* getWrappedComponent() override { return nullptr; }
    void update() override {}
};

} // namespace foleys
