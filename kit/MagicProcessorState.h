#pragma once

#include "kit/MagicGUIState.h"

namespace foleys
{

/** The GUI state of a processor: getProcessor answers that processor. */
class MagicProcessorState : public MagicGUIState
{
public:
    explicit MagicProcessorState (juce::AudioProcessor& processor);

    juce::AudioProcessor* getProcessor() override;

private:
    juce::AudioProcessor& processor;
};

} // namespace foleys
