#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tonquil::test
{
/** A processor class for tests that stand in for the real one, with what such a stand-in never
    needs already answered: no tail, one unnamed program, and no saved state. */
template <typename Base>
class StandInProcessor : public Base
{
public:
    using Base::Base;

    double getTailLengthSeconds() const override { return 0.0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
}
