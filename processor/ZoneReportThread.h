#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

/** Reports the zone changes of every processor in the VST3 plug-in to their hosts, from a thread
    of its own.

    JUCE's VST3 wrapper hands a parameter change made on JUCE's message thread straight to the
    host's performEdit. On Linux, while no editor is open, that message thread is one of the
    plug-in's own, which the host neither knows nor keeps apart from its own teardown. A change
    made on any other thread the wrapper queues instead and hands to the host in its next process
    call, among the output parameter changes: the route that VST3 gives values a plug-in
    produces. So in the plug-in the zone-to-host sync runs here rather than in the display ticks.

    One runs per process for as long as a processor holds it (juce::SharedResourcePointer). Each
    sync holds Faust's GUI registry lock, which keeps it apart from processors being made, first
    prepared or destroyed, and from hosts' listeners coming and going.
*/
class ZoneReportThread final
{
public:
    /** As often as the display ticks, so that a host hears of a change as soon as before. */
    static constexpr std::chrono::milliseconds interval { 40 };

    ZoneReportThread();
    ~ZoneReportThread();

    ZoneReportThread (const ZoneReportThread&) = delete;
    ZoneReportThread& operator= (const ZoneReportThread&) = delete;

private:
    void run();

    std::mutex stopLock;
    std::condition_variable stopRequested;
    bool stopping = false;
    // Last, so that it starts once everything it uses exists.
    std::thread thread;
};
