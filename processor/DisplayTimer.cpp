#include "processor/FaustPlugInAudioProcessor.h"

void FaustPlugInAudioProcessor::timerCallback()
{
}
