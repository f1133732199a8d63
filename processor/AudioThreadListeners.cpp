#include "processor/AudioThreadListeners.h"

#include <thread>

void AudioThreadListeners::add (juce::AudioProcessorListener& listener)
{
    for (auto& slot : slots)
        if (slot.load() == &listener)
            return;

    for (auto& slot : slots)
    {
        juce::AudioProcessorListener* empty = nullptr;

        if (slot.compare_exchange_strong (empty, &listener))
            return;
    }
}

void AudioThreadListeners::remove (juce::AudioProcessorListener& listener)
{
    for (auto& slot : slots)
    {
        juce::AudioProcessorListener* present = &listener;
        slot.compare_exchange_strong (present, nullptr);
    }

    // A walk is a few calls long; the host's thread that removes can afford to wait it out.
    while (walking.load())
        std::this_thread::yield();
}
