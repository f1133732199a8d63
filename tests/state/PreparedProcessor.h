/*
 * Wraps a FaustPlugInAudioProcessor already prepared at 44.1 kHz with 512-sample blocks, and looks
 * up its control zones by path and its host parameters by identifier.
 */
#pragma once

#include "processor/FaustPlugInAudioProcessor.h"
#include "tests/support/ProcessorZone.h"

#include <gtest/gtest.h>

#include <string>

/** A processor that has been prepared, so that its path map knows every zone. */
struct PreparedProcessor
{
    static constexpr double sampleRate = 44100.0;
    static constexpr int blockSize = 512;

    PreparedProcessor() { processor.prepareToPlay (sampleRate, blockSize); }

    float& zone (const std::string& path) { return tonquil::test::zoneOf (processor, path); }

    int indexOf (const juce::String& id) const
    {
        const auto& parameters = processor.getParameters();
        /* A linear search in getParameters order, so the index found is the one parameter-change
           notifications carry; parameters without an identifier are skipped. */
        for (int i = 0; i < parameters.size(); ++i)
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[i]); withId != nullptr && withId->paramID == id)
                return i;
        ADD_FAILURE() << "no parameter " << id;
        return -1;
    }

    juce::AudioProcessorParameter& parameter (const juce::String& id)
    {
        return *processor.getParameters()[indexOf (id)];
    }

    FaustPlugInAudioProcessor processor;
};
