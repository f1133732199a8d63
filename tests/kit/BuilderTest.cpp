/*
 * Tests MagicGUIBuilder on its own, over a GUI state loaded from a small styled document. The
 * tests cover how factories are registered and replaced, what happens to elements that have no
 * factory, and the order in which style properties are looked up. MarkedItem records which factory
 * made it and how many times update ran, so the tests can tell factories apart and see that
 * creating an item also updates it.
 */
#include "TestProcessor.h"
#include "kit/ContainerItem.h"
#include "kit/MagicGUIBuilder.h"
#include "kit/PlaceholderItem.h"

#include <gtest/gtest.h>

namespace
{
using foleys::GuiItem;
using foleys::MagicGUIBuilder;

// Returns no wrapped component, so only mark and updates say anything about how it was created.
struct MarkedItem final : GuiItem
{
    MarkedItem (MagicGUIBuilder& builder, const juce::ValueTree& node, int markToUse) : GuiItem (builder, node), mark (markToUse) {}
    juce::Component* getWrappedComponent() override { return nullptr; }
    void update() override { ++updates; }
    int mark;
    int updates = 0;
};

std::unique_ptr<GuiItem> firstFactory (MagicGUIBuilder& builder, const juce::ValueTree& node)
{
    return std::make_unique<MarkedItem> (builder, node, 1);
}

std::unique_ptr<GuiItem> secondFactory (MagicGUIBuilder& builder, const juce::ValueTree& node)
{
    return std::make_unique<MarkedItem> (builder, node, 2);
}

// Holds style rules keyed by node id (special), by class (thick) and by type (Slider). The lookup
// cases below choose between them.
const char* const kStyledDocument = R"(<magic>
  <Styles><Style name="default">
    <Nodes><special border="7"/></Nodes>
    <Classes><thick border="4" padding="9"/></Classes>
    <Types><Slider border="0" slider-textbox="textbox-below" caption-size="11"/></Types>
  </Style></Styles>
  <View/>
</magic>)";

class Builder : public ::testing::Test
{
protected:
    Builder()
    {
        // Loads the document before any test uses the builder, so style lookups see its rules.
        state.setGuiValueTree (kStyledDocument, static_cast<int> (std::strlen (kStyledDocument)));
    }

    // Declared before builder, which takes a reference to it in its initialiser.
    foleys::MagicGUIState state;
    MagicGUIBuilder builder { state };
};

TEST_F (Builder, registeringANameAgainReplacesItsFactory)
{
    builder.registerFactory ("Amp6", &firstFactory);
    builder.registerFactory ("Amp6", &secondFactory);

    auto item = builder.createGuiItem (juce::ValueTree ("Amp6"));
    auto* marked = dynamic_cast<MarkedItem*> (item.get());
    ASSERT_NE (marked, nullptr);
    EXPECT_EQ (marked->mark, 2);
    EXPECT_EQ (marked->updates, 1) << "the builder updates a new item once";
}

TEST_F (Builder, standardFactoriesCoverTheKitsElements)
{
    builder.registerJUCEFactories();
    for (const auto* type : { "View", "Slider", "Label", "TextButton", "ToggleButton", "ComboBox", "Meter" })
        EXPECT_TRUE (builder.hasFactory (type)) << type;
}

// An unknown element gives null from createGuiItem and a PlaceholderItem from
// createGuiItemOrPlaceholder. A View with an unknown child still holds two child items, so the
// unknown child is not dropped.
TEST_F (Builder, unknownElementGivesNullOrAnEmptyPlaceholder)
{
    builder.registerJUCEFactories();
    EXPECT_EQ (builder.createGuiItem (juce::ValueTree ("Unknown")), nullptr);

    auto placeholder = builder.createGuiItemOrPlaceholder (juce::ValueTree ("Unknown"));
    EXPECT_NE (dynamic_cast<foleys::PlaceholderItem*> (placeholder.get()), nullptr);

    const juce::ValueTree view ("View", {}, { juce::ValueTree ("Unknown"), juce::ValueTree ("Label") });
    auto container = builder.createGuiItem (view);
    auto* asContainer = dynamic_cast<foleys::ContainerItem*> (container.get());
    ASSERT_NE (asContainer, nullptr);
    EXPECT_EQ (asContainer->getNumChildItems(), 2);
}

struct StyleCase
{
    const char* description;
    juce::ValueTree node;
    const char* property;
    juce::var expected;
};

TEST_F (Builder, stylePropertyComesFromNodeThenIdThenClassThenTypeThenDefault)
{
    // Example: a Slider with id special and class thick but no border of its own takes the id
    // rule's 7, ahead of the class rule's 4 and the type rule's 0. The class "other thick" still
    // matches thick, so a class attribute can list several names separated by spaces. An empty
    // caption-size on the node counts as set and hides the type rule's 11.
    const std::vector<StyleCase> cases {
        { "node's own attribute wins", juce::ValueTree ("Slider", { { "border", "3" }, { "id", "special" }, { "class", "thick" } }), "border", "3" },
        { "then the id rule", juce::ValueTree ("Slider", { { "id", "special" }, { "class", "thick" } }), "border", "7" },
        { "then a class rule", juce::ValueTree ("Slider", { { "class", "other thick" } }), "border", "4" },
        { "then the type rule", juce::ValueTree ("Slider"), "border", "0" },
        { "type rule for another property", juce::ValueTree ("Slider"), "caption-size", "11" },
        { "kit default when no rule has it", juce::ValueTree ("Slider"), "flex-grow", "1" },
        { "kit default for an unruled type", juce::ValueTree ("Label"), "caption-size", "20" },
        { "empty attribute is set to empty", juce::ValueTree ("Slider", { { "caption-size", "" } }), "caption-size", "" },
        { "no rule and no default", juce::ValueTree ("Label"), "parameter", juce::var() },
    };

    for (const auto& c : cases)
        EXPECT_EQ (builder.getStyleProperty (c.property, c.node), c.expected) << c.description;
}
} // namespace
