#pragma once

#include <cstddef>

namespace tonquil::test
{
/** Counts the mutex locks (pthread_mutex_lock and pthread_mutex_trylock) that the current
    thread takes while it lives, as called from code linked statically into the test: ours,
    JUCE's critical sections and std::mutex. */
class ScopedLockCounter
{
public:
    ScopedLockCounter();
    ~ScopedLockCounter();

    std::size_t getCount() const;

    ScopedLockCounter (const ScopedLockCounter&) = delete;
    ScopedLockCounter& operator= (const ScopedLockCounter&) = delete;
};
}
