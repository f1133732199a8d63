/*
 * Searches a processor's parameters one by one, skipping those that are not ranged; the first
 * exact paramID match wins.
 */
#include "kit/ParameterLookup.h"

namespace foleys
{

juce::RangedAudioParameter* findParameter (juce::AudioProcessor* processor, const juce::String& paramID)
{
    if (processor == nullptr || paramID.isEmpty())
        return nullptr;

    for (auto* parameter : processor->getParameters())
        if (auto* withID = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (withID->paramID == paramID)
                return withID;

    return nullptr;
}

} // namespace foleys
