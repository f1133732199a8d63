/*
 * Counts, per thread, the mutex locks taken while a ScopedLockCounter lives: each wrapped lock or
 * trylock notes itself, then forwards to the C library's function.
 */
#include "tests/validation/LockCounter.h"

#include <pthread.h>

// The linker sends every statically linked call here (-Wl,--wrap); __real_* are the C library's.
extern "C"
{
int __real_pthread_mutex_lock (pthread_mutex_t* mutex);
int __real_pthread_mutex_trylock (pthread_mutex_t* mutex);
}

namespace
{
// Thread-local, so locks on other threads never reach this thread's count.
thread_local bool counting = false;
thread_local std::size_t locks = 0;

void noteLock()
{
    if (counting)
        ++locks;
}
}

extern "C"
{
int __wrap_pthread_mutex_lock (pthread_mutex_t* mutex)
{
    noteLock();
    return __real_pthread_mutex_lock (mutex);
}

int __wrap_pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    noteLock();
    return __real_pthread_mutex_trylock (mutex);
}
}

namespace tonquil::test
{
ScopedLockCounter::ScopedLockCounter()
{
    // Reset before enabling, so each counter starts from zero.
    locks = 0;
    counting = true;
}

ScopedLockCounter::~ScopedLockCounter()
{
    counting = false;
}

std::size_t ScopedLockCounter::getCount() const
{
    return locks;
}
}
