#pragma once

#include <mutex>

/** The lock between the zone-to-host syncs and display ticks and whatever changes what they walk.

    A sync walks Faust's GUI registry, one list for the whole process holding every processor's
    visitors, and calls each processor's listeners; a tick walks its own processor's control map.
    The registry changes while a processor is made or destroyed, the control map when it is first
    prepared, the listeners when a host's edit controller connects or leaves, and the zones that a
    sync compares and reports when a state loads. Hosts do those on threads of their own while
    JUCE runs every timer on its message thread (on Linux, a thread of the plug-in's) and the VST3
    plug-in syncs on a thread of its own, so nothing else keeps them apart. The audio thread never
    takes this lock.
*/
namespace faustGuiRegistry
{
std::mutex& mutex();
}
