/*
 * Tests how a TestProcessor's createEditor builds a MagicPluginEditor. initialiseBuilder is called
 * on every opening, and createGuiValueTree is called only while the GUI state holds no View.
 * TestProcessor records each of these calls by name in calls, and the tests compare that list with
 * the expected order. Factories registered in initialiseBuilder are the ones used to build the
 * layout, and the editor's size is kept so that the next editor opens at it.
 */
#include "GuiDocument.h"
#include "TestProcessor.h"
#include "kit/MagicPluginEditor.h"
#include "kit/PlaceholderItem.h"

#include <gtest/gtest.h>

namespace
{
using tonquil::test::TestProcessor;

TEST (CreateEditor, withoutAViewAsksForTheDefaultTreeAfterInitialisingTheBuilder)
{
    TestProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

    // The order matters: the builder is initialised before the default tree is asked for.
    EXPECT_EQ (processor.calls, (std::vector<juce::String> { "initialiseBuilder", "createGuiValueTree" }));
    EXPECT_NE (dynamic_cast<foleys::MagicPluginEditor*> (editor.get()), nullptr);
    EXPECT_TRUE (processor.getMagicState().getGuiTree().getChildWithName ("View").isValid());
}

TEST (CreateEditor, withAViewOnlyInitialisesTheBuilder)
{
    TestProcessor processor;
    setDocument (processor.getMagicState(), "<magic><View/></magic>");

    // A second opening must not ask for the default tree either, since a View is already present.
    for (int opening = 0; opening < 2; ++opening)
    {
        // Cleared on each round so that each opening is checked by itself.
        processor.calls.clear();
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        EXPECT_EQ (processor.calls, std::vector<juce::String> { "initialiseBuilder" });
    }
}

struct CustomItem final : foleys::GuiItem
{
    using GuiItem::GuiItem;
    juce::Component* getWrappedComponent() override { return nullptr; }
    void update() override {}
};

struct RegisteringProcessor final : TestProcessor
{
    void initialiseBuilder (foleys::MagicGUIBuilder& builder) override
    {
        builder.registerJUCEFactories();
        // Registers the custom element next to the standard factories; the lambda gives every
        // Custom node a CustomItem.
        builder.registerFactory ("Custom", [] (foleys::MagicGUIBuilder& b, const juce::ValueTree& node) -> std::unique_ptr<foleys::GuiItem> {
            return std::make_unique<CustomItem> (b, node);
        });
    }
};

TEST (CreateEditor, factoriesRegisteredInInitialiseBuilderBuildTheLayout)
{
    RegisteringProcessor processor;
    setDocument (processor.getMagicState(), "<magic><View><Custom/><Missing/></View></magic>");

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* root = dynamic_cast<foleys::MagicPluginEditor&> (*editor).getRootItem();
    ASSERT_NE (root, nullptr);
    ASSERT_EQ (root->getNumChildComponents(), 2);
    EXPECT_NE (dynamic_cast<CustomItem*> (root->getChildComponent (0)), nullptr);
    // Missing has no factory, so it becomes a PlaceholderItem instead of being dropped, and the
    // root keeps two children.
    EXPECT_NE (dynamic_cast<foleys::PlaceholderItem*> (root->getChildComponent (1)), nullptr);
}

TEST (CreateEditor, editorRemembersItsSizeForTheNextOpening)
{
    TestProcessor processor;
    setDocument (processor.getMagicState(), "<magic><View min-width=\"300\" max-width=\"1000\"/></magic>");

    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        // Opens at 600 x 400 by default, and stays resizable because min-width 300 and max-width
        // 1000 differ.
        EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 600, 400)) << "default size";
        EXPECT_TRUE (editor->isResizable());
        editor->setSize (700, 500);
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    // The 700 x 500 set on the closed editor is the size the new one starts at.
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 700, 500));
}
} // namespace
