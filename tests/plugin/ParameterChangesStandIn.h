#pragma once

#include "HostInterfaceStandIn.h"
#include "ParameterValueQueueStandIn.h"

#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <optional>
#include <vector>

/** The parameter changes of one processed block, one queue per parameter, as a host passes them
    in and collects them out of a process call. Used on the host's audio thread only. */
class ParameterChangesStandIn final : public HostInterfaceStandIn<Steinberg::Vst::IParameterChanges>
{
public:
    ParameterChangesStandIn() = default;

    Steinberg::int32 PLUGIN_API getParameterCount() override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;

    /** The queue of that parameter, made if the block has none yet. */
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id, Steinberg::int32& index) override;

    /** Empties it for the next block. */
    void clear() { queues.clear(); }

    /** Where the block leaves that parameter, if the block changes it. */
    std::optional<Steinberg::Vst::ParamValue> lastValue (Steinberg::Vst::ParamID id) const;

private:
    std::vector<Steinberg::IPtr<ParameterValueQueueStandIn>> queues;
};
