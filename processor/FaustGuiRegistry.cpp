// Faust's GUI registry is process-wide: every GUI visitor of every processor instance stands in
// one list, and timed zones share one map. Their definitions live here, once per binary, beside
// the lock that keeps the registry's changes apart from the syncs that walk it: the display
// ticks', or in the VST3 plug-in the zone report thread's.
//
// JUCE comes first, as in every file that includes Faust's GUI: Faust's item-list cleanup leaves
// JUCE-owned parameters alone only when it sees JUCE, and all copies of that inline cleanup must
// agree, or the processor's parameters could be deleted twice.
#include <JuceHeader.h>

#include "processor/FaustGuiRegistry.h"

#include <faust/gui/GUI.h>

std::list<GUI*> GUI::fGuiList;
ztimedmap GUI::gTimedZoneMap;

std::mutex& faustGuiRegistry::mutex()
{
    static std::mutex registryMutex;
    return registryMutex;
}
