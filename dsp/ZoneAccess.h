#pragma once

#include <atomic>

namespace tonquil
{
/** Whole, race-free access to a zone.

    Zones are plain floats because the Faust visitors need their addresses as
    float*. They are shared between the audio thread (which publishes analysis
    values and reads controls) and the host/message threads (which set controls
    and read the analysis) without locks. Every access the engine makes goes
    through std::atomic_ref<float> with relaxed order: each load and store is
    whole, and no order between zones is implied. Other readers and writers of a
    zone should use these two functions as well.
*/
inline float loadZone(float& zone) noexcept
{
    return std::atomic_ref<float>(zone).load(std::memory_order_relaxed);
}

inline void storeZone(float& zone, float value) noexcept
{
    std::atomic_ref<float>(zone).store(value, std::memory_order_relaxed);
}
} // namespace tonquil
