#pragma once

#include <mutex>

/** The lock between every processor's display ticks and whatever changes what they walk.

    A tick walks Faust's GUI registry, one list for the whole process holding every processor's
    visitors, and its own processor's control map. The registry changes while a processor is made
    or destroyed, the control map when it is first prepared. Hosts do those on threads of their
    own while JUCE runs every timer on its message thread (on Linux, a thread of the plug-in's),
    so nothing else keeps the two apart. The audio thread never takes this lock.
*/
namespace faustGuiRegistry
{
std::mutex& mutex();
}
