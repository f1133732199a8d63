// JUCE comes first, as in every file that includes Faust's GUI (see FaustGuiRegistry.cpp).
#include <JuceHeader.h>

#include "processor/ZoneReportThread.h"

#include "processor/FaustGuiRegistry.h"

#include <faust/gui/GUI.h>

// Starts the thread straight away; its first sync comes one interval later, once the first wait
// times out.
ZoneReportThread::ZoneReportThread()
    : thread ([this] { run(); })
{
}

ZoneReportThread::~ZoneReportThread()
{
    {
        // Setting the flag under stopLock means run either sees it before it waits or is woken by
        // the notify below; it cannot miss both.
        const std::scoped_lock lock { stopLock };
        stopping = true;
    }

    stopRequested.notify_one();
    // Blocks until any sync in progress has finished and run has returned.
    thread.join();
}

void ZoneReportThread::run()
{
    for (;;)
    {
        {
            // stopLock is held only for the wait and is released before the sync, so the
            // destructor never waits on a sync to take it.
            std::unique_lock lock { stopLock };

            // The wait returns true only when stopping is set. A timeout after interval falls
            // through to one sync, and the predicate also absorbs spurious wakeups.
            if (stopRequested.wait_for (lock, interval, [this] { return stopping; }))
                return;
        }

        const std::scoped_lock registryHeld { faustGuiRegistry::mutex() };
        GUI::updateAllGuis();
    }
}
