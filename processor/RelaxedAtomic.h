#pragma once

#include <atomic>

/** One value shared between the audio thread and the message thread without a lock.

    Every access is a whole, relaxed atomic load or store: readers see either the old or the
    new value, and no order between two such values is promised. It reads and writes like a
    plain value, so the code that uses it stays close to the arithmetic it performs.
*/
template <typename T>
class RelaxedAtomic
{
public:
    static_assert (std::atomic<T>::is_always_lock_free, "the audio thread must never wait");

    constexpr RelaxedAtomic (T initial) noexcept : value (initial) {}

    RelaxedAtomic (const RelaxedAtomic&) = delete;
    RelaxedAtomic& operator= (const RelaxedAtomic&) = delete;

    T load() const noexcept { return value.load (std::memory_order_relaxed); }
    void store (T newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }

    operator T() const noexcept { return load(); }

    RelaxedAtomic& operator= (T newValue) noexcept
    {
        store (newValue);
        return *this;
    }

private:
    std::atomic<T> value;
};
