// Faust's GUI registry is process-wide: every GUI visitor of every processor instance stands in
// one list, and timed zones share one map. Their definitions live here, once per binary.
#include <faust/gui/GUI.h>

std::list<GUI*> GUI::fGuiList;
ztimedmap GUI::gTimedZoneMap;
