#pragma once

#include <JuceHeader.h>

/** The identifier under which JUCE's VST3 wrapper shows a parameter to its host: the hash of its
    JUCE identifier, with the top bit cleared because some hosts take identifiers for signed
    numbers. */
inline juce::uint32 vst3ParameterId (const juce::String& parameterId)
{
    constexpr juce::uint32 topBit = 0x80000000u;
    return static_cast<juce::uint32> (parameterId.hashCode()) & ~topBit;
}
