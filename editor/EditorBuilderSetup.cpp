#include "processor/FaustPlugInAudioProcessor.h"

void FaustPlugInAudioProcessor::initialiseBuilder (foleys::MagicGUIBuilder& builder)
{
    builder.registerJUCEFactories();
}
