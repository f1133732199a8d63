/*
 * Maps element names to factory functions and creates items from layout nodes, giving each new
 * item one updateInternal call so that it starts with its properties applied. A node with no
 * usable factory can fall back to an empty placeholder item, and the root item comes from the
 * state's View node. Style properties are looked up through a style sheet built from the state's
 * current Styles node.
 */
#include "kit/MagicGUIBuilder.h"

#include "kit/ComboBoxItem.h"
#include "kit/ContainerItem.h"
#include "kit/LabelItem.h"
#include "kit/LayoutIds.h"
#include "kit/MeterItem.h"
#include "kit/PlaceholderItem.h"
#include "kit/SliderItem.h"
#include "kit/StyleSheet.h"
#include "kit/TextButtonItem.h"
#include "kit/ToggleButtonItem.h"

namespace foleys
{

namespace
{
// Gives each item type a plain function that matches Factory.
template <typename Item>
std::unique_ptr<GuiItem> makeItem (MagicGUIBuilder& builder, const juce::ValueTree& node)
{
    return std::make_unique<Item> (builder, node);
}
} // namespace

MagicGUIBuilder::MagicGUIBuilder (MagicGUIState& state) : magicState (state) {}

MagicGUIBuilder::~MagicGUIBuilder() = default;

void MagicGUIBuilder::registerFactory (const juce::Identifier& type, Factory factory)
{
    factories[type.toString()] = factory;
}

void MagicGUIBuilder::registerJUCEFactories()
{
    registerFactory ("View", &makeItem<ContainerItem>);
    registerFactory ("Slider", &makeItem<SliderItem>);
    registerFactory ("Label", &makeItem<LabelItem>);
    registerFactory ("TextButton", &makeItem<TextButtonItem>);
    registerFactory ("ToggleButton", &makeItem<ToggleButtonItem>);
    registerFactory ("ComboBox", &makeItem<ComboBoxItem>);
    registerFactory ("Meter", &makeItem<MeterItem>);
}

void MagicGUIBuilder::registerJUCELookAndFeels() {}

bool MagicGUIBuilder::hasFactory (const juce::Identifier& type) const
{
    return factories.count (type.toString()) > 0;
}

MagicGUIState& MagicGUIBuilder::getMagicState()
{
    return magicState;
}

std::unique_ptr<GuiItem> MagicGUIBuilder::createGuiItem (const juce::ValueTree& node)
{
    const auto found = factories.find (node.getType().toString());
    // A name registered with a null factory counts as unknown here.
    if (found == factories.end() || found->second == nullptr)
        return {};

    auto item = found->second (*this, node);
    // A factory that returns null yields null, and no update is run.
    if (item != nullptr)
        item->updateInternal();

    return item;
}

std::unique_ptr<GuiItem> MagicGUIBuilder::createGuiItemOrPlaceholder (const juce::ValueTree& node)
{
    if (auto item = createGuiItem (node))
        return item;

    // This is also reached when a registered factory returned null.
    auto placeholder = std::make_unique<PlaceholderItem> (*this, node);
    placeholder->updateInternal();
    return placeholder;
}

std::unique_ptr<GuiItem> MagicGUIBuilder::createRootItem()
{
    const auto view = magicState.getGuiTree().getChildWithName (ids::view);
    if (! view.isValid())
        return {};

    return createGuiItemOrPlaceholder (view);
}

juce::var MagicGUIBuilder::getStyleProperty (const juce::Identifier& name, const juce::ValueTree& node) const
{
    // The style sheet is built anew on each call, so style edits in the tree are seen at once.
    return StyleSheet (magicState.getGuiTree().getChildWithName (ids::styles)).getProperty (name, node);
}

} // namespace foleys
