/*
 * Checks MagicGUIState through its public calls: triggers kept by name, layout documents handed
 * over as bytes, replacement of only the View subtree, typed lookup of owned objects, forwarding
 * of prepareToPlay, the remembered editor size and the link to a processor. Each test builds its
 * own state, so no expectation depends on the order in which the tests run.
 */
#include "GuiDocument.h"
#include "TestProcessor.h"
#include "kit/MagicGUIState.h"
#include "kit/MagicLevelSource.h"

#include <gtest/gtest.h>

namespace
{
using foleys::MagicGUIState;

// A plot source that records only the rate and block size it was last prepared with, so a test can
// see whether the state forwarded prepareToPlay to it.
struct CountingPlotSource final : foleys::MagicPlotSource
{
    void prepareToPlay (double rate, int block) override
    {
        sampleRate = rate;
        blockSize = block;
    }

    // These stay zero until prepareToPlay runs, which is how a test tells a forwarded call from no
    // call.
    double sampleRate = 0.0;
    int blockSize = 0;
};

TEST (GuiState, addingATriggerAgainReplacesItsAction)
{
    MagicGUIState state;
    std::vector<int> ran;
    state.addTrigger ("about", [&ran] { ran.push_back (1); });
    state.addTrigger ("about", [&ran] { ran.push_back (2); });
    state.addTrigger ("audio-settings", [] {});

    // The count is two because the second "about" replaces the first instead of adding an entry.
    // Calling it then runs only the second action, so ran holds just 2.
    EXPECT_EQ (state.getNumTriggers(), 2);
    state.getTrigger ("about")();
    EXPECT_EQ (ran, std::vector<int> { 2 });
    // A name that was never added yields an empty function, and an empty function converts to
    // false.
    EXPECT_FALSE (state.getTrigger ("unknown"));
}

TEST (GuiState, documentIsReadUpToTheFirstZeroByteOrItsSize)
{
    MagicGUIState state;
    // The zero byte gets in through std::string concatenation, because a string literal on its own
    // would end there. setDocument passes the full size, garbage included, so parsing has to stop
    // at the zero byte.
    const auto document = std::string ("<magic><View id=\"first\"/></magic>") + '\0' + "<garbage";
    setDocument (state, document);
    EXPECT_EQ (state.getGuiTree().getChildWithName ("View")["id"].toString(), "first");

    const std::string truncated = "<magic><View id=\"second\"/></magic>trailing";
    // 34 is the length of the text up to the end of the closing tag, so the trailing text lies
    // past the given size and is not read.
    state.setGuiValueTree (truncated.data(), 34);
    EXPECT_EQ (state.getGuiTree().getChildWithName ("View")["id"].toString(), "second");
}

TEST (GuiState, documentThatDoesNotParseKeepsThePreviousTree)
{
    MagicGUIState state;
    setDocument (state, "<magic><View id=\"kept\"/></magic>");

    // Truncated markup, an empty string, plain text and a well-formed document whose root is not
    // magic each leave the earlier tree in place. The streamed text names the case that fails.
    for (const std::string broken : { "<magic><View", "", "not xml at all", "<html><View id=\"other\"/></html>" })
    {
        setDocument (state, broken);
        EXPECT_EQ (state.getGuiTree().getChildWithName ("View")["id"].toString(), "kept") << broken;
    }

    // A null pointer with a nonzero size also keeps the earlier tree.
    state.setGuiValueTree (nullptr, 100);
    EXPECT_EQ (state.getGuiTree().getChildWithName ("View")["id"].toString(), "kept");
}

TEST (GuiState, bytesAboveAsciiAreReadAsLatin1)
{
    MagicGUIState state;
    // The byte \xE9 on its own is not valid UTF-8, and the test expects it to come back as the
    // single character U+00E9.
    setDocument (state, "<magic><View caption=\"\xE9\"/></magic>");
    EXPECT_EQ (state.getGuiTree().getChildWithName ("View")["caption"].toString(), juce::String::charToString (0xe9));
}

TEST (GuiState, aViewTreeReplacesOnlyTheView)
{
    MagicGUIState state;
    setDocument (state, "<magic><Styles><Style name=\"default\"/></Styles><View id=\"old\"/></magic>");
    // Handing over a bare View tree swaps out the View child while the Styles child stays, so the
    // root still has two children.
    state.setGuiValueTree (juce::ValueTree ("View", { { "id", "new" } }));

    const auto tree = state.getGuiTree();
    EXPECT_EQ (tree.getNumChildren(), 2);
    EXPECT_TRUE (tree.getChildWithName ("Styles").isValid());
    EXPECT_EQ (tree.getChildWithName ("View")["id"].toString(), "new");
}

TEST (GuiState, ownsObjectsAndFindsThemOnlyWithTheirType)
{
    MagicGUIState state;
    // The state owns the created object and hands back a raw pointer, so the test never deletes
    // it.
    auto* level = state.createAndAddObject<foleys::MagicLevelSource> ("output");
    ASSERT_NE (level, nullptr);

    EXPECT_EQ (state.getObjectWithType<foleys::MagicLevelSource> ("output"), level);
    // A lookup has to match both name and type: the same name with the wrong type yields null, and
    // so does the right type with an unknown name.
    EXPECT_EQ (state.getObjectWithType<CountingPlotSource> ("output"), nullptr);
    EXPECT_EQ (state.getObjectWithType<foleys::MagicLevelSource> ("input"), nullptr);
}

TEST (GuiState, prepareReachesPlotSourcesOnly)
{
    MagicGUIState state;
    auto* plot = state.createAndAddObject<CountingPlotSource> ("plot");
    auto* level = state.createAndAddObject<foleys::MagicLevelSource> ("output");

    state.prepareToPlay (48000.0, 256);
    EXPECT_EQ (plot->sampleRate, 48000.0);
    EXPECT_EQ (plot->blockSize, 256);
    // The level source was never set up, and the test expects prepareToPlay to leave it with zero
    // channels.
    EXPECT_EQ (level->getNumChannels(), 0);
}

TEST (GuiState, remembersTheLastEditorSize)
{
    MagicGUIState state;
    // Before any size is set, the state reports the default point (0, 0).
    EXPECT_EQ (state.getLastEditorSize(), juce::Point<int> ());
    state.setLastEditorSize (640, 480);
    EXPECT_EQ (state.getLastEditorSize(), juce::Point<int> (640, 480));
}

TEST (GuiState, plainStateHasNoProcessorButAProcessorStateHasItsOwn)
{
    MagicGUIState state;
    EXPECT_EQ (state.getProcessor(), nullptr);

    tonquil::test::TestProcessor processor;
    EXPECT_EQ (processor.getMagicState().getProcessor(), &processor);
}
} // namespace
