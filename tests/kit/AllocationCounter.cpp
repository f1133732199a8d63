/*
 * Replaces the global operator new and delete so that ScopedAllocationCounter can count the
 * allocations each thread makes while a counter lives. Every one of these overloads takes memory
 * from malloc and returns it with free.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void* allocate (std::size_t size)
{
    if (counting)
        ++allocations;

    // A zero-byte request still gets one byte, because operator new must return a distinct
    // non-null pointer even for size 0.
    if (auto* memory = std::malloc (size == 0 ? 1 : size))
        return memory;

    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }

namespace tonquil::test
{

ScopedAllocationCounter::ScopedAllocationCounter()
{
    // Each counter starts from zero, even after earlier counters. The destructor stops counting
    // but leaves the total readable.
    allocations = 0;
    counting = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    counting = false;
}

std::size_t ScopedAllocationCounter::getCount() const
{
    return allocations;
}

} // namespace tonquil::test
