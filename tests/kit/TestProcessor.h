#pragma once

#include "kit/MagicProcessor.h"
#include "tests/support/StandInProcessor.h"

#include <vector>

namespace tonquil::test
{

/** A float parameter of the test processor: its path serves as both ID and name. */
struct TestParameter
{
    juce::String path;
    float minimum;
    float maximum;
    float defaultValue;
};

/** A processor of the kit with float parameters whose IDs are the given paths; it
    records the calls that editor creation makes. */
class TestProcessor : public StandInProcessor<foleys::MagicProcessor>
{
public:
    explicit TestProcessor (const std::vector<TestParameter>& parameters = {})
    {
        for (const auto& parameter : parameters)
            addParameter (new juce::AudioParameterFloat (juce::ParameterID { parameter.path, 1 }, parameter.path,
                                                         juce::NormalisableRange<float> (parameter.minimum, parameter.maximum, 0.01f),
                                                         parameter.defaultValue));
    }

    foleys::MagicProcessorState& getMagicState() { return magicState; }

    juce::RangedAudioParameter* getParameterByPath (const juce::String& path)
    {
        for (auto* parameter : getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged != nullptr && ranged->paramID == path)
                return ranged;
        return nullptr;
    }

    void initialiseBuilder (foleys::MagicGUIBuilder& builder) override
    {
        calls.push_back ("initialiseBuilder");
        foleys::MagicProcessor::initialiseBuilder (builder);
    }

    juce::ValueTree createGuiValueTree() override
    {
        calls.push_back ("createGuiValueTree");
        return foleys::MagicProcessor::createGuiValueTree();
    }

    std::vector<juce::String> calls;

    const juce::String getName() const override { return "Test"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
};

} // namespace tonquil::test
