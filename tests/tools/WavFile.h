#pragma once

#include <JuceHeader.h>

#include <vector>

namespace tonquil::test
{
/** Writes the channels (all of one length) as a 32-bit float WAV file, so that reading it back is exact. */
void writeFloatWav (const juce::File& file, double sampleRate, const std::vector<std::vector<float>>& channels);
}
