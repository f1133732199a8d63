/*
 * Ties an item to its layout node, so that each property change on that node re-reads the frame
 * and the colours, re-applies the subclass's properties, lays the item out again and repaints it.
 * Layout puts the wrapped component into the client area and then lets containers place their
 * children.
 */
#include "kit/GuiItem.h"

#include "kit/MagicGUIBuilder.h"
#include "kit/StyleValues.h"

namespace foleys
{

namespace
{
// A wrapped component is shown only while its area is larger than this each way.
constexpr int kMinimumVisibleExtent = 2;
} // namespace

GuiItem::GuiItem (MagicGUIBuilder& builder, juce::ValueTree node)
    : magicBuilder (builder), configNode (std::move (node))
{
    configNode.addListener (this);
}

GuiItem::~GuiItem()
{
    configNode.removeListener (this);
}

void GuiItem::updateInternal()
{
    // The frame is configured before resized, so the client area already reflects the new margin,
    // border and caption.
    decorator.configure ([this] (const juce::Identifier& name) { return getProperty (name); });
    applyColours();
    update();
    resized();
    repaint();
}

juce::var GuiItem::getProperty (const juce::Identifier& name) const
{
    return magicBuilder.getStyleProperty (name, configNode);
}

juce::Rectangle<int> GuiItem::getContentBounds() const
{
    return decorator.getContentBounds (getLocalBounds());
}

juce::Rectangle<int> GuiItem::getClientBounds() const
{
    return decorator.getClientBounds (getLocalBounds());
}

void GuiItem::paint (juce::Graphics& g)
{
    decorator.paint (g, getLocalBounds());
}

void GuiItem::resized()
{
    if (auto* wrapped = getWrappedComponent())
    {
        const auto client = getClientBounds();
        wrapped->setBounds (client);
        // A client area of 2x40 hides the component; a 3x3 area shows it.
        wrapped->setVisible (client.getWidth() > kMinimumVisibleExtent && client.getHeight() > kMinimumVisibleExtent);
    }

    layoutChildren();
}

void GuiItem::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    // Changes on child nodes also arrive here; only the item's own node triggers an update.
    if (tree == configNode)
        updateInternal();
}

void GuiItem::setColourTranslation (ColourTranslation translation)
{
    colourTranslation = std::move (translation);
}

MagicGUIState& GuiItem::getMagicState()
{
    return magicBuilder.getMagicState();
}

void GuiItem::applyColours()
{
    auto* wrapped = getWrappedComponent();
    if (wrapped == nullptr)
        return;

    // An attribute whose value does not parse as a colour leaves that colour id as it was.
    for (const auto& [attribute, colourId] : colourTranslation)
        if (const auto colour = parseColour (getProperty (attribute).toString()))
            wrapped->setColour (colourId, *colour);
}

} // namespace foleys
