#pragma once

#include <JuceHeader.h>

#include <ostream>
#include <string>

namespace tonquil::test
{
/** A bus layout a host may give the processor: eight inputs (strings on channels 3 to 8), or
    two, as the standalone program gets on a stereo audio device. */
struct HostLayout
{
    std::string name;
    int inputChannels;

    juce::AudioProcessor::BusesLayout busesLayout() const
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (inputChannels));
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        return layout;
    }

    /** What a host hands to processBlock: one channel per input or output, whichever is more. */
    int bufferChannels() const { return juce::jmax (inputChannels, outputChannels); }

    static constexpr int outputChannels = 2;
};

inline void PrintTo (const HostLayout& layout, std::ostream* stream) { *stream << layout.name; }

inline const HostLayout pluginLayout { "EightInTwoOut", 8 };
inline const HostLayout standaloneLayout { "TwoInTwoOut", 2 };
}
