/*
 * Owns one GuiItem per child of its config node and places them by flex box or at their own
 * positions. update discards and recreates every child from configNode, and any add, remove or
 * reorder directly under that node does the same through updateInternal. layoutChildren picks the
 * mode from the "display" property each time it runs.
 */
#include "kit/ContainerItem.h"

#include "kit/MagicGUIBuilder.h"
#include "kit/StyleValues.h"

namespace foleys
{

ContainerItem::ContainerItem (MagicGUIBuilder& builder, const juce::ValueTree& node) : GuiItem (builder, node) {}

void ContainerItem::update()
{
    rebuildChildren();
}

void ContainerItem::rebuildChildren()
{
    // Children are detached before they are destroyed, so the component never keeps a pointer to a
    // freed child.
    for (auto& child : children)
        removeChildComponent (child.get());

    children.clear();

    for (const auto& childNode : configNode)
    {
        // One item per child node, in node order, so child indices match node indices.
        auto child = magicBuilder.createGuiItemOrPlaceholder (childNode);
        addAndMakeVisible (*child);
        children.push_back (std::move (child));
    }
}

int ContainerItem::getNumChildItems() const
{
    return static_cast<int> (children.size());
}

GuiItem* ContainerItem::getChildItem (int index) const
{
    // Any index outside 0 to size − 1, negatives included, yields nullptr.
    return juce::isPositiveAndBelow (index, children.size()) ? children[static_cast<size_t> (index)].get() : nullptr;
}

void ContainerItem::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    // Only changes whose parent is this container's own node trigger a rebuild.
    if (parent == configNode)
        updateInternal();
}

void ContainerItem::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    if (parent == configNode)
        updateInternal();
}

void ContainerItem::valueTreeChildOrderChanged (juce::ValueTree& parent, int, int)
{
    if (parent == configNode)
        updateInternal();
}

void ContainerItem::layoutChildren()
{
    // Only "contents" selects explicit positions; any other value, empty included, uses the flex
    // box.
    if (getProperty ("display").toString() == "contents")
        layoutAtOwnPositions();
    else
        layoutWithFlexBox();
}

void ContainerItem::layoutWithFlexBox()
{
    juce::FlexBox flexBox;
    const auto direction = getProperty ("flex-direction").toString();
    // An unknown or missing direction falls back to row.
    flexBox.flexDirection = direction == "column"           ? juce::FlexBox::Direction::column
                            : direction == "column-reverse" ? juce::FlexBox::Direction::columnReverse
                            : direction == "row-reverse"    ? juce::FlexBox::Direction::rowReverse
                                                            : juce::FlexBox::Direction::row;

    for (auto& child : children)
    {
        const auto number = [&child] (const char* name) { return parseNumber (child->getProperty (name).toString()); };

        juce::FlexItem item (*child);
        // Absent or unparsable grow and shrink default to 1, and negative values clamp to 0.
        item.flexGrow = std::max (0.0f, number ("flex-grow").value_or (1.0f));
        item.flexShrink = std::max (0.0f, number ("flex-shrink").value_or (1.0f));
        item.minWidth = std::max (0.0f, number ("min-width").value_or (0.0f));
        item.minHeight = std::max (0.0f, number ("min-height").value_or (0.0f));
        // Without a value, the maxima stay notAssigned; they are not clamped.
        item.maxWidth = number ("max-width").value_or (static_cast<float> (juce::FlexItem::notAssigned));
        item.maxHeight = number ("max-height").value_or (static_cast<float> (juce::FlexItem::notAssigned));
        flexBox.items.add (item);
    }

    flexBox.performLayout (getClientBounds());
}

void ContainerItem::layoutAtOwnPositions()
{
    const auto area = getContentBounds().toFloat();

    for (auto& child : children)
    {
        const auto length = [&child] (const char* name, float reference) {
            return parseLength (child->getProperty (name).toString(), reference).value_or (0.0f);
        };

        // Each length is resolved against the content area's width or height. A missing or
        // unparsable value counts as 0, so a child without "pos-width" gets zero width.
        const juce::Rectangle<float> bounds { area.getX() + length ("pos-x", area.getWidth()),
                                              area.getY() + length ("pos-y", area.getHeight()),
                                              length ("pos-width", area.getWidth()),
                                              length ("pos-height", area.getHeight()) };
        // Fractional bounds are rounded to the nearest whole pixels.
        child->setBounds (bounds.toNearestInt());
    }
}

} // namespace foleys
