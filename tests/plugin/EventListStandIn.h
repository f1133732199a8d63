#pragma once

#include "HostInterfaceStandIn.h"

#include <pluginterfaces/vst/ivstevents.h>

#include <vector>

/** The events of one processed block, as a host collects them out of a process call. Used on the
    host's audio thread only. */
class EventListStandIn final : public HostInterfaceStandIn<Steinberg::Vst::IEventList>
{
public:
    EventListStandIn() = default;

    Steinberg::int32 PLUGIN_API getEventCount() override;
    Steinberg::tresult PLUGIN_API getEvent (Steinberg::int32 index, Steinberg::Vst::Event& event) override;
    Steinberg::tresult PLUGIN_API addEvent (Steinberg::Vst::Event& event) override;

    /** Empties it for the next block. */
    void clear() { events.clear(); }

    /** The block's events, in the order they were added. */
    const std::vector<Steinberg::Vst::Event>& added() const { return events; }

private:
    std::vector<Steinberg::Vst::Event> events;
};
