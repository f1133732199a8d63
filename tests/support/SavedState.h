#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tonquil::test
{
/** What the processor saves when a host asks for its state. */
inline juce::MemoryBlock savedState (juce::AudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

/** Hands the processor a saved state, as a host does when it opens a session. */
inline void loadState (juce::AudioProcessor& processor, const juce::MemoryBlock& state)
{
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
}
}
