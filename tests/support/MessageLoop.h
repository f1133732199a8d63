#pragma once

#include <juce_events/juce_events.h>

namespace tonquil::test
{
/** Runs the message loop until condition() holds or about maxMilliseconds have gone by, and
    says whether it holds. Tests wait for what the message thread brings about (timer ticks,
    posted calls) this way instead of for a fixed time, which a loaded machine may overrun. */
template <typename Condition>
bool runMessageLoopUntil (Condition condition, int maxMilliseconds = 5000)
{
    constexpr int sliceMilliseconds = 10;

    for (int waited = 0; ! condition() && waited < maxMilliseconds; waited += sliceMilliseconds)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (sliceMilliseconds);

    return condition();
}
}
