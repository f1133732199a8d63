/*
 * Keeps the events added during a processed block in a vector and hands them back by index.
 */
#include "EventListStandIn.h"

using namespace Steinberg;

int32 PLUGIN_API EventListStandIn::getEventCount()
{
    return static_cast<int32> (events.size());
}

tresult PLUGIN_API EventListStandIn::getEvent (int32 index, Vst::Event& event)
{
    // An out-of-range index is rejected before event is touched.
    if (index < 0 || index >= getEventCount())
        return kInvalidArgument;

    event = events[static_cast<size_t> (index)];
    return kResultOk;
}

tresult PLUGIN_API EventListStandIn::addEvent (Vst::Event& event)
{
    events.push_back (event);
    return kResultOk;
}
