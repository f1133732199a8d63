/*
 * Counts heap allocations per thread. The wrapped malloc, calloc and realloc and every replaced
 * global operator new call noteAllocation, which bumps a thread_local count only while the flag is
 * set. ScopedHeapCounter zeroes the count and sets the flag on construction, clears the flag on
 * destruction, and getCount reads the count. Memory from the new operators comes from malloc or
 * aligned_alloc, so every delete form hands it to std::free. Only one counter should live per
 * thread, since a second resets the count and its destructor stops counting for both.
 */
#include "tests/support/HeapCounter.h"

#include <cstdlib>
#include <new>

// The linker sends every statically linked call of malloc, calloc and realloc here
// (-Wl,--wrap); __real_* are the C library's, or the sanitizer's when it replaces them.
extern "C"
{
void* __real_malloc (std::size_t size);
void* __real_calloc (std::size_t count, std::size_t size);
void* __real_realloc (void* memory, std::size_t size);
}

namespace
{
// Both are thread_local, so allocations made on other threads never reach this thread's count.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void noteAllocation()
{
    if (counting)
        ++allocations;
}

// Calls __real_malloc rather than malloc, so a new is counted once here and not a second time by
// __wrap_malloc. A zero size becomes 1 because operator new must return a non-null pointer, while
// malloc(0) may return null and would then throw.
void* allocate (std::size_t size)
{
    noteAllocation();

    if (auto* memory = __real_malloc (size == 0 ? 1 : size))
        return memory;

    throw std::bad_alloc();
}

// Calls aligned_alloc directly; it is not one of the three wrapped functions, so this
// noteAllocation is the only count. Example rounding: size 20 at alignment 64 gives (20 + 63) / 64
// * 64 = 64.
void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();
    const auto align = static_cast<std::size_t> (alignment);

    // aligned_alloc wants a multiple of the alignment.
    if (auto* memory = std::aligned_alloc (align, (size + align - 1) / align * align))
        return memory;

    throw std::bad_alloc();
}
}

extern "C"
{
// The wrappers count and then forward unchanged, including a null result.
void* __wrap_malloc (std::size_t size)
{
    noteAllocation();
    return __real_malloc (size);
}

void* __wrap_calloc (std::size_t count, std::size_t size)
{
    noteAllocation();
    return __real_calloc (count, size);
}

void* __wrap_realloc (void* memory, std::size_t size)
{
    noteAllocation();
    return __real_realloc (memory, size);
}
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
// The nothrow forms turn the bad_alloc from allocate into a null return.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
// The size and alignment arguments of the later forms are ignored, because std::free needs
// neither.
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete (void* memory, std::align_val_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::align_val_t) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t, std::align_val_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t, std::align_val_t) noexcept { std::free (memory); }

namespace tonquil::test
{
// Zeroes the count before setting the flag, so nothing from an earlier scope is carried over.
ScopedHeapCounter::ScopedHeapCounter()
{
    allocations = 0;
    counting = true;
}

ScopedHeapCounter::~ScopedHeapCounter()
{
    counting = false;
}

// Reads the calling thread's count, so it must be called on the thread that built the counter.
std::size_t ScopedHeapCounter::getCount() const
{
    return allocations;
}
}
