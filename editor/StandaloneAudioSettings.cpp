/*
 * Supplies the weak hook: it opens the standalone holder's audio settings dialog, when a holder
 * exists.
 */
#include "editor/StandaloneAudioSettings.h"

#include <JuceHeader.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

void tonquil::showStandaloneAudioSettings()
{
    if (auto* holder = juce::StandalonePluginHolder::getInstance())
        holder->showAudioSettingsDialog();
}
