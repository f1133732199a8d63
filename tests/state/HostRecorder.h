/*
 * Records every parameter-change notification an AudioProcessor sends as an index and value pair,
 * in arrival order, listening from construction to destruction; other change notifications are
 * ignored.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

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

    /* The destructor uses the stored reference, so the watched processor must outlive the
       recorder. */
    ~HostRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override
    {
        changes.emplace_back (index, newValue);
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<std::pair<int, float>> changes;

private:
    juce::AudioProcessor& processor;
};
