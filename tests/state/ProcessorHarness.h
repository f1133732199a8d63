/*
 * Puts the two state-test aids in one header: a listener that keeps each parameter-change
 * notification the processor sends, and a processor prepared on construction so that its path map
 * holds every zone. The sample rate and block size are namespace-scope constants, so tests can use
 * them without naming the struct.
 */
#pragma once

#include "processor/FaustPlugInAudioProcessor.h"
#include "processor/ZoneParameter.h"
#include "tests/support/ProcessorZone.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

/** What a host hears from a processor: every parameter change notification, in order. */
class HostRecorder final : public juce::AudioProcessorListener
{
public:
    explicit HostRecorder (juce::AudioProcessor& processorToWatch) : processor (processorToWatch)
    {
        processor.addListener (this);
    }

    ~HostRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override
    {
        /* Pairs are kept unfiltered, so repeated changes to one parameter appear once per
           notification. */
        changes.emplace_back (index, newValue);
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<std::pair<int, float>> changes;

private:
    juce::AudioProcessor& processor;
};

inline constexpr double testSampleRate = 44100.0;
inline constexpr int testBlockSize = 512;

/** A processor that has been prepared, so that its path map knows every zone. */
struct PreparedProcessor
{
    PreparedProcessor() { processor.prepareToPlay (testSampleRate, testBlockSize); }

    float& zone (const std::string& path) { return tonquil::test::zoneOf (processor, path); }

    int indexOf (const juce::String& id) const
    {
        /* Indices follow getParameters order, the order hosts see. */
        const auto& parameters = processor.getParameters();
        for (int i = 0; i < parameters.size(); ++i)
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[i]); withId != nullptr && withId->paramID == id)
                return i;
        /* Reports the missing identifier through gtest without stopping the test. */
        ADD_FAILURE() << "no parameter " << id;
        return -1;
    }

    juce::AudioProcessorParameter& parameter (const juce::String& id)
    {
        return *processor.getParameters()[indexOf (id)];
    }

    FaustPlugInAudioProcessor processor;
};
