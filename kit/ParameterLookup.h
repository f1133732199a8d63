#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace foleys
{

/** The processor's parameter whose paramID is exactly that text; null when there is
    none, the text is empty or there is no processor. */
juce::RangedAudioParameter* findParameter (juce::AudioProcessor* processor, const juce::String& paramID);

} // namespace foleys
