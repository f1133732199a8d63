#pragma once

#include <cstddef>

namespace tonquil::test
{
/** Counts the heap allocations that the current thread makes while it lives: every form of
    global operator new, and malloc, calloc and realloc as called from code linked statically
    into the test (ours, JUCE's modules and the Faust headers), which is where JUCE's own
    containers and MIDI buffers take their memory. */
class ScopedHeapCounter
{
public:
    ScopedHeapCounter();
    ~ScopedHeapCounter();

    std::size_t getCount() const;

    ScopedHeapCounter (const ScopedHeapCounter&) = delete;
    ScopedHeapCounter& operator= (const ScopedHeapCounter&) = delete;
};
}
