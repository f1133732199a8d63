#include "editor/Readouts.h"
#include "editor/StandaloneAudioSettings.h"
#include "processor/FaustPlugInAudioProcessor.h"

namespace
{
// The standalone program's main window builds its editor right after it has become a top-level
// window, so while it is the only one it is that main window; it then gets the system's title bar,
// which leaves no room for JUCE's "Options" button (the layout's "I/O" button replaces it).
void useNativeTitleBarOnStandaloneMainWindow (juce::AudioProcessor::WrapperType wrapperType)
{
    if (wrapperType == juce::AudioProcessor::wrapperType_Standalone
        && juce::TopLevelWindow::getNumTopLevelWindows() == 1)
        juce::TopLevelWindow::getTopLevelWindow (0)->setUsingNativeTitleBar (true);
}

// Opens the device dialog in the standalone program; elsewhere the hook is absent and this does nothing.
void openAudioSettings()
{
    if (tonquil::showStandaloneAudioSettings != nullptr)
        tonquil::showStandaloneAudioSettings();
}
}

void FaustPlugInAudioProcessor::initialiseBuilder (foleys::MagicGUIBuilder& builder)
{
    // The standard elements only: the layout names no look-and-feel of the kit.
    builder.registerJUCEFactories();

    useNativeTitleBarOnStandaloneMainWindow (wrapperType);

    for (const auto& element : readoutElements)
        builder.registerFactory (element.name, element.factory);

    // Adding a trigger again replaces it, so every new editor leaves one of each.
    magicState.addTrigger ("audio-settings", openAudioSettings);
    magicState.addTrigger ("about", [this] { showAboutWindow(); });
}
