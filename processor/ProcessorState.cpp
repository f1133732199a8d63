#include "processor/FaustPlugInAudioProcessor.h"

#include "processor/StateBlock.h"
#include "processor/ZoneParameter.h"

void FaustPlugInAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    stateUI.getStateInformation (destData);
}

void FaustPlugInAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    loadStateBlock (stateUI, data, sizeInBytes);

    // Reports reach a VST3 host only with its next process call, but it reads every parameter
    // back as soon as it has loaded a state.
    for (auto* parameter : getParameters())
        if (auto* zoneParameter = dynamic_cast<ZoneParameter*> (parameter))
            zoneParameter->answerZoneQuietly();
}
