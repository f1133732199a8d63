/*
 * Lays out one fixed-size document in a TestProcessor's editor and checks the flex layout's
 * numbers. The tests cover how a row and a column share space, how margin, border, padding and
 * caption shrink a container's client area, how display="contents" places children at absolute or
 * percentage positions, and when a wrapped component is hidden. item() walks the root's containers
 * by child index, so item({1, 0}) is the first child of the root's second child. Other tests cover
 * text-button triggers, node changes reaching their items, and FilmStripSlider's frame index.
 */
#include "TestProcessor.h"
#include "kit/ContainerItem.h"
#include "kit/FilmStripSlider.h"
#include "kit/MagicPluginEditor.h"
#include "kit/TextButtonItem.h"
#include "tests/support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
using tonquil::test::TestProcessor;

// A small layout: a fixed 400 x 300 root holding a row, a column and a cell whose
// children sit at their own positions.
const char* const kLayout = R"(<magic>
  <Styles><Style name="default"><Types>
    <TextButton border="0" max-height="50" caption-size="0"/>
  </Types></Style></Styles>
  <View margin="0" padding="0" border="0" min-width="400" max-width="400" min-height="300" max-height="300"
        flex-direction="column">
    <View margin="0" padding="0" border="0" min-height="100" max-height="100">
      <View margin="0" padding="0" border="0" min-width="100" max-width="100"/>
      <View margin="0" padding="0" border="0"/>
      <View margin="0" padding="0" border="0"/>
    </View>
    <View margin="4" padding="3" border="2" caption="Column" caption-size="20" flex-direction="column">
      <Label margin="0" padding="0" border="0" min-height="30" max-height="30" text="Top"/>
      <TextButton margin="0" padding="0" text="Fire" onClick="fire"/>
    </View>
    <View margin="0" padding="0" border="0" display="contents" min-height="50" max-height="50">
      <Label pos-x="10" pos-y="5" pos-width="25%" pos-height="50%" margin="1" padding="1"/>
      <Label pos-x="0" pos-y="0" pos-width="10" pos-height="10" margin="2" padding="2"/>
    </View>
  </View>
</magic>)";

// Maps inner's local bounds into outer's coordinates, so a position can be checked against any
// ancestor, not just the direct parent.
juce::Rectangle<int> boundsIn (const juce::Component& outer, juce::Component& inner)
{
    return outer.getLocalArea (&inner, inner.getLocalBounds());
}

class EditorLayout : public ::testing::Test
{
protected:
    EditorLayout()
    {
        processor.getMagicState().setGuiValueTree (kLayout, static_cast<int> (std::strlen (kLayout)));
        editor.reset (dynamic_cast<foleys::MagicPluginEditor*> (processor.createEditor()));
    }

    foleys::GuiItem& item (std::initializer_list<int> path)
    {
        auto* current = editor->getRootItem();
        // Casts each step to ContainerItem by reference, so a path that passes through a
        // non-container throws std::bad_cast instead of returning null.
        for (auto index : path)
            current = dynamic_cast<foleys::ContainerItem&> (*current).getChildItem (index);
        return *current;
    }

    TestProcessor processor;
    std::unique_ptr<foleys::MagicPluginEditor> editor;
};

TEST_F (EditorLayout, fixedRootGivesExactSizeAndNoResizing)
{
    EXPECT_EQ (editor->getWidth(), 400);
    EXPECT_EQ (editor->getHeight(), 300);
    // Equal minimum and maximum sizes in the root fix the editor at that size and turn off
    // resizing.
    EXPECT_FALSE (editor->isResizable());
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), constrainer->getMaximumWidth());
    EXPECT_EQ (constrainer->getMinimumHeight(), constrainer->getMaximumHeight());
}

TEST_F (EditorLayout, flexRowAndColumnShareWhatTheFixedItemsLeave)
{
    // The row is fixed at 100 and the bottom cell at 50, which leaves 300 − 100 − 50 = 150 for the
    // middle column. In the row the first child is fixed at 100, and the other two share the
    // remaining 300 as 150 each.
    EXPECT_EQ (boundsIn (*editor, item ({ 0 })), juce::Rectangle<int> (0, 0, 400, 100));
    EXPECT_EQ (boundsIn (*editor, item ({ 0, 0 })), juce::Rectangle<int> (0, 0, 100, 100));
    EXPECT_EQ (boundsIn (*editor, item ({ 0, 1 })), juce::Rectangle<int> (100, 0, 150, 100));
    EXPECT_EQ (boundsIn (*editor, item ({ 0, 2 })), juce::Rectangle<int> (250, 0, 150, 100));
    EXPECT_EQ (boundsIn (*editor, item ({ 1 })), juce::Rectangle<int> (0, 100, 400, 150));
    EXPECT_EQ (boundsIn (*editor, item ({ 2 })), juce::Rectangle<int> (0, 250, 400, 50));
}

TEST_F (EditorLayout, clientAreaLiesInsideMarginBorderPaddingAndCaption)
{
    auto& column = item ({ 1 });   // 400 x 150, margin 4, border 2, padding 3, caption 20
    // Content: margin 4 + border 2 + padding 3 = 9 on each side, giving 400 − 18 = 382 by 150 − 18
    // = 132. The 20-pixel caption then moves the client area down to y 29 and leaves 112 of
    // height.
    EXPECT_EQ (column.getContentBounds(), juce::Rectangle<int> (9, 9, 382, 132));
    EXPECT_EQ (column.getClientBounds(), juce::Rectangle<int> (9, 29, 382, 112));
    EXPECT_EQ (boundsIn (column, item ({ 1, 0 })), juce::Rectangle<int> (9, 29, 382, 30));
    // The label takes 30, so the button starts at 29 + 30 = 59. It is 50 high because of its
    // type's max-height, not its own attributes.
    EXPECT_EQ (boundsIn (column, item ({ 1, 1 })), juce::Rectangle<int> (9, 59, 382, 50)) << "max-height of its type";
}

TEST_F (EditorLayout, contentsPlacesChildrenAtTheirOwnPositions)
{
    EXPECT_EQ (boundsIn (item ({ 2 }), item ({ 2, 0 })), juce::Rectangle<int> (10, 5, 100, 25)) << "25% of 400, 50% of 50";
    EXPECT_EQ (boundsIn (item ({ 2 }), item ({ 2, 1 })), juce::Rectangle<int> (0, 0, 10, 10));
}

TEST_F (EditorLayout, wrappedComponentIsShownOnlyWhileItsAreaExceedsTwoPixels)
{
    auto& wide = item ({ 2, 0 });    // 100 x 25 inside 2 px each side
    auto& small = item ({ 2, 1 });   // 10 x 10 leaves 2 x 2
    ASSERT_NE (wide.getWrappedComponent(), nullptr);
    EXPECT_TRUE (wide.getWrappedComponent()->isVisible());
    // 100 x 25 less margin 1 and padding 1 on each side gives 2, 2, 96, 21.
    EXPECT_EQ (wide.getWrappedComponent()->getBounds(), juce::Rectangle<int> (2, 2, 96, 21));
    // 10 x 10 less margin 2 and padding 2 on each side leaves 2 x 2, which is not more than two
    // pixels, so it is hidden. At 11 x 11 the 3 x 3 area shows it.
    EXPECT_FALSE (small.getWrappedComponent()->isVisible());

    small.setSize (11, 11);   // 3 x 3
    EXPECT_TRUE (small.getWrappedComponent()->isVisible());
}

// Two actions under one trigger name: a click must run only the one added last.
TEST_F (EditorLayout, clickingATextButtonRunsTheLastActionOfItsTrigger)
{
    std::vector<int> ran;
    processor.getMagicState().addTrigger ("fire", [&ran] { ran.push_back (1); });
    processor.getMagicState().addTrigger ("fire", [&ran] { ran.push_back (2); });

    auto& button = dynamic_cast<foleys::TextButtonItem&> (item ({ 1, 1 })).getButton();
    EXPECT_EQ (button.getButtonText(), "Fire");
    button.triggerClick();
    tonquil::test::runMessageLoopUntil ([&ran] { return ! ran.empty(); });
    // A moment more, so that an action posted after the first would show too.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    EXPECT_EQ (ran, std::vector<int> { 2 });
}

TEST_F (EditorLayout, changingANodeUpdatesItsItem)
{
    // A ValueTree copy shares its data, so setting a property on the copy changes the item's own
    // node, and the label picks up the new text.
    auto node = item ({ 1, 0 }).getConfigNode();
    node.setProperty ("text", "Changed", nullptr);
    auto* label = dynamic_cast<juce::Label*> (item ({ 1, 0 }).getWrappedComponent());
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getText(), "Changed");
}

struct FrameCase
{
    double proportion;
    int numFrames;
    int expectedFrame;
};

TEST (FilmStrip, frameIndexIsProportionTimesLastFrameRoundedHalfToEven)
{
    const FrameCase cases[] = {
        { 0.0, 128, 0 },   { 0.1, 128, 13 },  { 1.0, 128, 127 }, { 0.5, 128, 64 },   // 63.5 -> 64
        { 0.5, 2, 0 },     { 0.0, 2, 0 },     { 1.0, 2, 1 },     { 0.51, 2, 1 },
        { 1.5, 128, 127 }, { -1.0, 128, 0 },  { 0.5, 4, 2 },     { 0.5, 0, -1 },     // 1.5 -> 2
    };

    for (const auto& c : cases)
        EXPECT_EQ (foleys::FilmStripSlider::frameIndexFor (c.proportion, c.numFrames), c.expectedFrame)
            << c.proportion << " of " << c.numFrames;
}
} // namespace
