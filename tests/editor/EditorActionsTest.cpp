/*
 * Tests how the editor registers its actions and sets title bars, depending on the wrapper the
 * processor was created under. processorLoadedAs sets JUCE's wrapper type for the next new plug-in
 * only around one construction, then resets it to undefined, so processors made later in the run
 * start with no type. The parameterised NativeTitleBar suite first puts plain DocumentWindows on
 * the desktop, then creates an editor and checks which of those windows were switched to a native
 * title bar.
 */
#include "GuiStateOf.h"
#include "processor/FaustPlugInAudioProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace
{
/** A processor created as the given wrapper would create it. */
std::unique_ptr<FaustPlugInAudioProcessor> processorLoadedAs (juce::AudioProcessor::WrapperType type)
{
    // The wrapper type is static state that a processor reads while it is being constructed.
    // Resetting it straight afterwards keeps it from reaching processors that later tests create.
    juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    auto processor = std::make_unique<FaustPlugInAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

std::unique_ptr<juce::DocumentWindow> windowOnTheDesktop (const juce::String& name)
{
    auto window = std::make_unique<juce::DocumentWindow> (name, juce::Colours::grey, juce::DocumentWindow::allButtons);
    // Starts with JUCE's own title bar, so a switch to the native one made by the editor can be
    // seen.
    window->setUsingNativeTitleBar (false);
    window->addToDesktop();
    return window;
}
}

TEST (EditorActions, openingClosingAndReopeningTheEditorLeavesOneOfEachAction)
{
    FaustPlugInAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto& state = guiStateOf (*editor);

    // state was taken from the first editor and is read after that editor is gone, so the GUI
    // state has to outlive its editors. Three reopenings must still leave exactly two triggers,
    // not one more pair per opening.
    for (int opening = 0; opening < 3; ++opening)
    {
        editor.reset();
        editor.reset (processor.createEditor());
    }

    EXPECT_EQ (state.getNumTriggers(), 2);
    EXPECT_TRUE (state.getTrigger ("about"));
    EXPECT_TRUE (state.getTrigger ("audio-settings"));
}

TEST (EditorActions, inThePlugInAudioSettingsOpensNothing)
{
    const auto processor = processorLoadedAs (juce::AudioProcessor::wrapperType_VST3);
    const std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    const auto windowsBefore = juce::Desktop::getInstance().getNumComponents();

    guiStateOf (*editor).getTrigger ("audio-settings")();
    // The standalone dialog would open asynchronously; give it the chance.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    // Any window that the trigger added to the desktop would raise this count.
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore);
}

// One row of the title-bar table: the wrapper to load under, how many desktop windows to open
// first, and whether the first of them should end up with a native title bar.
struct TitleBarCase
{
    const char* description;
    juce::AudioProcessor::WrapperType wrapper;
    int topLevelWindows;
    bool mainWindowGetsNativeTitleBar;
};

// Keeps test names readable where GoogleTest would otherwise print the row's raw bytes.
void PrintTo (const TitleBarCase& row, std::ostream* out)
{
    *out << row.description;
}

class NativeTitleBar : public ::testing::TestWithParam<TitleBarCase>
{
};

TEST_P (NativeTitleBar, isGivenOnlyToTheStandaloneProgramsOnlyWindow)
{
    const auto& row = GetParam();
    // Needs an empty desktop, because the outcome depends on how many top-level windows exist when
    // the editor is made.
    ASSERT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), 0);

    std::vector<std::unique_ptr<juce::DocumentWindow>> windows;
    for (int i = 0; i < row.topLevelWindows; ++i)
        windows.push_back (windowOnTheDesktop ("window " + juce::String (i)));

    const auto processor = processorLoadedAs (row.wrapper);
    const std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());

    // The native title bar may go only to the first window, and only for a standalone with exactly
    // one window; every other window keeps JUCE's own title bar.
    EXPECT_EQ (windows.front()->isUsingNativeTitleBar(), row.mainWindowGetsNativeTitleBar);
    for (size_t i = 1; i < windows.size(); ++i)
        EXPECT_FALSE (windows[i]->isUsingNativeTitleBar());
}

// The lambda names each instantiated test after its row's description.
INSTANTIATE_TEST_SUITE_P (
    EditorActions, NativeTitleBar,
    ::testing::Values (
        TitleBarCase { "standaloneWithOneWindow", juce::AudioProcessor::wrapperType_Standalone, 1, true },
        TitleBarCase { "standaloneWithTwoWindows", juce::AudioProcessor::wrapperType_Standalone, 2, false },
        TitleBarCase { "plugInWithOneWindow", juce::AudioProcessor::wrapperType_VST3, 1, false }),
    [] (const auto& info) { return std::string (info.param.description); });
