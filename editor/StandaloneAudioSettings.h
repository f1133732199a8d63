#pragma once

namespace tonquil
{
/** Opens the standalone program's "Audio/MIDI Settings" dialog, if the program's plug-in holder exists.

    Only the standalone program's executable defines this function: StandaloneAudioSettings.cpp is
    compiled into it, beside JUCE's standalone wrapper, which is the one place where
    juce::StandalonePluginHolder is available. The processor library, the plug-in and the tests leave
    it undefined, so there this weak reference is null and the "audio-settings" action does nothing.
    Hidden visibility keeps the plug-in from ever binding the name to a symbol of its host.
*/
[[gnu::weak, gnu::visibility ("hidden")]] void showStandaloneAudioSettings();
}
