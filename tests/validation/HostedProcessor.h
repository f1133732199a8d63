#pragma once

#include "processor/FaustPlugInAudioProcessor.h"
#include "tests/validation/HostLayouts.h"

#include <array>
#include <memory>
#include <string>

namespace tonquil::test
{
/** The processor as a host sets it up: layout chosen, then prepared at a rate and block size. */
class HostedProcessor
{
public:
    HostedProcessor (const HostLayout& layout, double sampleRate, int blockSize);

    /** Prepares again, as hosts do after a stop or a change of rate or block size. */
    void prepare (double sampleRate, int blockSize);

    /** One block on the calling thread, MIDI buffer emptied first and sized so that adding to
        it never needs memory. */
    void process (juce::AudioBuffer<float>& block);

    /** The same for a block that the host bypasses. */
    void processBypassed (juce::AudioBuffer<float>& block);

    /** The zone behind a parameter path of the engine. */
    float zone (const std::string& path);

    /** The "Amplitude", "amp2" and "amp3" zones of a string, in that order. */
    std::array<float, 3> levels (int stringNumber);

    FaustPlugInAudioProcessor& get() { return *processor; }
    const juce::MidiBuffer& midi() const { return midiMessages; }

private:
    std::unique_ptr<FaustPlugInAudioProcessor> processor = std::make_unique<FaustPlugInAudioProcessor>();
    juce::MidiBuffer midiMessages;
};
}
