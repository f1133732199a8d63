#pragma once

#include <JuceHeader.h>

#include <array>
#include <atomic>

/** The processor's listeners, as the audio thread may call them: without a lock and without
    allocating, beside a host's thread that adds and removes them.

    A listener that leaves is never called again once remove() has returned: remove() waits for
    a walk that may still hold it. Callers keep add() and remove() apart from each other; the
    processor does so under the lock it already takes for its listeners. There are few slots,
    enough for the one edit controller of a VST3 host; a listener beyond them is not called from
    here.
*/
class AudioThreadListeners
{
public:
    static constexpr size_t capacity = 4;

    void add (juce::AudioProcessorListener& listener);
    void remove (juce::AudioProcessorListener& listener);

    /** Calls call (listener) for each listener (audio thread). */
    template <typename Call>
    void forEach (Call&& call)
    {
        // Sequentially consistent, like remove(): either remove() sees this walk under way and
        // waits for it, or this walk sees the slot already empty.
        walking.store (true);

        for (auto& slot : slots)
            if (auto* listener = slot.load())
                call (*listener);

        walking.store (false, std::memory_order_release);
    }

private:
    std::array<std::atomic<juce::AudioProcessorListener*>, capacity> slots {};
    std::atomic<bool> walking { false };
};
