/*
 * Checks the About action: calling the editor's "about" trigger makes the processor open, replace
 * or keep one AboutWindow, held in its aboutWindow member. Windows are found by scanning every
 * desktop component for that type, so a window left open by any test shows up in the fixture's
 * teardown check. The fixture builds a processor and its editor, then destroys the editor before
 * the processor and asserts that no About window remains. Two further tests compare the window's
 * three text lines, and the ellipsis on a line too long for its width, with pixels drawn by the
 * Drawing helpers.
 */
#include "Drawing.h"
#include "GuiStateOf.h"
#include "editor/AboutWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using AboutWindow = FaustPlugInAudioProcessor::AboutWindow;

// Walks every component on the desktop and keeps only those that are AboutWindows; other top-level
// windows fail the dynamic_cast and are skipped.
std::vector<AboutWindow*> aboutWindowsOnTheDesktop()
{
    std::vector<AboutWindow*> windows;
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<AboutWindow*> (desktop.getComponent (i)))
            windows.push_back (window);

    return windows;
}

class AboutAction : public ::testing::Test
{
protected:
    // The editor goes first because it was created from the processor and must not outlive it. The
    // final check fails any test that leaves an About window open once both are gone.
    ~AboutAction() override
    {
        editor.reset();
        processor.reset();
        EXPECT_TRUE (aboutWindowsOnTheDesktop().empty());
    }

    // Looks up the "about" trigger in the editor's GUI state and calls it, as a click on the About
    // button would.
    void clickAbout() { guiStateOf (*editor).getTrigger ("about")(); }

    // Declared before editor so it is constructed first, because the editor's initialiser
    // dereferences it.
    std::unique_ptr<FaustPlugInAudioProcessor> processor = std::make_unique<FaustPlugInAudioProcessor>();
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor->createEditor() };
};
}

TEST_F (AboutAction, opensOneAboutWindowTitledAboutTonquil)
{
    clickAbout();

    const auto windows = aboutWindowsOnTheDesktop();
    ASSERT_EQ (windows.size(), 1u);
    EXPECT_EQ (processor->aboutWindow.getComponent(), windows.front());
    EXPECT_EQ (windows.front()->getName(), "About Tonquil");
    EXPECT_TRUE (windows.front()->isVisible());
    EXPECT_TRUE (windows.front()->isUsingNativeTitleBar());
    EXPECT_EQ (windows.front()->getLocalBounds(), juce::Rectangle<int> (0, 0, 300, 200));
}

TEST_F (AboutAction, twiceLeavesOneFreshlyCentredWindow)
{
    clickAbout();
    // A SafePointer becomes null when its window is deleted, which is how the test sees that the
    // second click destroyed the first window rather than reusing it.
    juce::Component::SafePointer<AboutWindow> first (processor->aboutWindow);
    // Moves the first window off-centre, so the centring check below can only pass for a window
    // placed anew.
    first->setTopLeftPosition (3, 4);

    clickAbout();

    EXPECT_EQ (first, nullptr);
    const auto windows = aboutWindowsOnTheDesktop();
    ASSERT_EQ (windows.size(), 1u);
    EXPECT_EQ (processor->aboutWindow.getComponent(), windows.front());

    const auto displayCentre = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getCentre();
    // Allows up to one pixel between the window's centre and the centre of the primary display's
    // user area.
    EXPECT_LE (windows.front()->getScreenBounds().getCentre().getDistanceFrom (displayCentre), 1);
}

TEST_F (AboutAction, closingTheEditorKeepsTheWindowAndDeletingTheProcessorClosesIt)
{
    clickAbout();
    juce::Component::SafePointer<AboutWindow> window (processor->aboutWindow);

    // The About window outlives the editor that opened it and is closed only when the processor
    // goes.
    editor.reset();
    EXPECT_NE (window, nullptr);
    EXPECT_EQ (aboutWindowsOnTheDesktop().size(), 1u);

    processor.reset();
    EXPECT_EQ (window, nullptr);
}

TEST_F (AboutAction, afterTheUserClosesTheWindowTheNextClickOpensANewOne)
{
    clickAbout();
    // Calls the close handler directly, as the title bar's button would. The processor's pointer
    // must be null afterwards, so that the next click builds a new window.
    processor->aboutWindow->closeButtonPressed();
    EXPECT_EQ (processor->aboutWindow, nullptr);
    EXPECT_TRUE (aboutWindowsOnTheDesktop().empty());

    clickAbout();
    EXPECT_NE (processor->aboutWindow, nullptr);
    EXPECT_EQ (aboutWindowsOnTheDesktop().size(), 1u);
}

TEST_F (AboutAction, twoProcessorsKeepTheirOwnWindows)
{
    FaustPlugInAudioProcessor other;
    const std::unique_ptr<juce::AudioProcessorEditor> otherEditor (other.createEditor());

    clickAbout();
    guiStateOf (*otherEditor).getTrigger ("about")();
    // A second click on the first editor still leaves one window for it, so the desktop holds two
    // in all.
    clickAbout();

    EXPECT_EQ (aboutWindowsOnTheDesktop().size(), 2u);
    EXPECT_NE (other.aboutWindow, nullptr);
    EXPECT_NE (processor->aboutWindow, other.aboutWindow);
}

// The three 25-pixel lines stack to 75 pixels, and (200 − 75) / 2 = 62.5 puts the first at y 62,
// followed by 87 and 112.
TEST (AboutWindow, stacksItsThreeLinesInTheMiddleOfTheWindow)
{
    struct Line
    {
        juce::Rectangle<int> bounds;
        juce::String text;
    };
    const Line lines[] = {
        { { 0, 62, 300, 25 }, "Made by Kelvaro" },
        { { 0, 87, 300, 25 }, juce::String ("v0.1.3 ") + juce::String::charToString (0x32a2) + "2025" },
        { { 0, 112, 300, 25 }, "Main program by Pellivan" },
    };

    FaustPlugInAudioProcessor processor;
    processor.showAboutWindow();
    auto& window = *processor.aboutWindow;
    // Saves the window image for a person to look at; none of the assertions depend on it.
    drawing::savePng (drawing::snapshotOf (window), "about-window.png");

    ASSERT_EQ (window.getNumChildComponents(), 3);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        auto& child = *window.getChildComponent (i);
        EXPECT_EQ (child.getBounds(), lines[i].bounds);
        EXPECT_TRUE (drawing::samePixels (drawing::snapshotOf (child),
                                          drawing::aboutLine (lines[i].text, child.getWidth(), child.getHeight())));
    }

    // Enlarging to 900 x 700 leaves the first line where it was, so the lines do not follow the
    // window's size.
    window.setBounds (0, 0, 900, 700);
    EXPECT_EQ (window.getChildComponent (0)->getBounds(), lines[0].bounds);
}

TEST (TextComponent, aLineTooLongForTheWindowEndsInAnEllipsis)
{
    const juce::String longLine ("A line of text that is much too long to fit into three hundred pixels");
    TextComponent line (longLine);
    ASSERT_EQ (line.getBounds(), juce::Rectangle<int> (0, 0, 300, 25));

    const auto drawn = drawing::snapshotOf (line);
    EXPECT_TRUE (drawing::samePixels (drawn, drawing::aboutLine (longLine, 300, 25)));
    // Drawing the same text without an ellipsis gives different pixels, which shows that the text
    // really overflows 300 pixels.
    EXPECT_FALSE (drawing::samePixels (drawn, drawing::aboutLine (longLine, 300, 25, false)));
}
