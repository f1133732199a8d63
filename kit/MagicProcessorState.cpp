/*
 * Holds a reference to its processor, so the processor must outlive this state.
 */
#include "kit/MagicProcessorState.h"

namespace foleys
{

MagicProcessorState::MagicProcessorState (juce::AudioProcessor& processorToUse) : processor (processorToUse) {}

juce::AudioProcessor* MagicProcessorState::getProcessor()
{
    return &processor;
}

} // namespace foleys
