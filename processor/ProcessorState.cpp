#include "processor/FaustPlugInAudioProcessor.h"

#include "processor/StateBlock.h"
#include "processor/ZoneParameter.h"

void FaustPlugInAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    stateUI.getStateInformation (destData);
}

void FaustPlugInAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A sync in flight finishes before the load: what it reports goes before the loaded values.
    const std::scoped_lock loadHeld { faustGuiRegistry::mutex() };
    loadStateBlock (stateUI, data, sizeInBytes);

    // Reports reach a VST3 host only with its next process call, but it reads every parameter
    // back as soon as it has loaded a state.
    for (auto* parameter : parameterUI.zoneParameters())
        parameter->answerZoneQuietly();

    if (zoneReports != nullptr)
        loadedStateUntold = true;
}

void FaustPlugInAudioProcessor::retellLoadedState()
{
    if (! loadedStateUntold.load (std::memory_order_relaxed) || ! loadedStateUntold.exchange (false))
        return;

    hostListeners.forEach ([this] (juce::AudioProcessorListener& listener)
    {
        for (const auto* parameter : parameterUI.zoneParameters())
            parameter->retellZone (*this, listener);
    });
}
