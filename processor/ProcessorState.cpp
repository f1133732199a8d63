#include "processor/FaustPlugInAudioProcessor.h"

void FaustPlugInAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    stateUI.getStateInformation (destData);
}

void FaustPlugInAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    stateUI.setStateInformation (data, sizeInBytes);
}
