#include "processor/FaustPlugInAudioProcessor.h"

#include "processor/StateBlock.h"

void FaustPlugInAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    stateUI.getStateInformation (destData);
}

void FaustPlugInAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    loadStateBlock (stateUI, data, sizeInBytes);
}
