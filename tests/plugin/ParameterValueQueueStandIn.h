#pragma once

#include "HostInterfaceStandIn.h"

#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <optional>
#include <vector>

/** The points of one parameter within one processed block, as a host's queue holds them. Used on
    the host's audio thread only, as VST3 hands a queue to the plug-in within a process call. */
class ParameterValueQueueStandIn final : public HostInterfaceStandIn<Steinberg::Vst::IParamValueQueue>
{
public:
    explicit ParameterValueQueueStandIn (Steinberg::Vst::ParamID parameterId) : id (parameterId) {}

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    Steinberg::int32 PLUGIN_API getPointCount() override;
    Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset, Steinberg::Vst::ParamValue& value) override;
    Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value, Steinberg::int32& index) override;

    /** The value of the queue's last point, where the parameter ends the block, if it has any. */
    std::optional<Steinberg::Vst::ParamValue> lastValue() const;

private:
    struct Point
    {
        Steinberg::int32 sampleOffset;
        Steinberg::Vst::ParamValue value;
    };

    const Steinberg::Vst::ParamID id;
    std::vector<Point> points;
};
