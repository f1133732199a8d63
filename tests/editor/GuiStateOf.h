#pragma once

#include "kit/MagicPluginEditor.h"

/** The GUI state behind an editor of the kit, where its actions are registered as triggers. */
inline foleys::MagicGUIState& guiStateOf (juce::AudioProcessorEditor& editor)
{
    return dynamic_cast<foleys::MagicPluginEditor&> (editor).getGUIBuilder().getMagicState();
}
