/*
 * Keeps points in the order they were added, without sorting them by sample offset or merging
 * equal offsets. getPoint reads them back by that position, and lastValue takes the final one.
 */
#include "ParameterValueQueueStandIn.h"

using namespace Steinberg;

int32 PLUGIN_API ParameterValueQueueStandIn::getPointCount()
{
    return static_cast<int32> (points.size());
}

tresult PLUGIN_API ParameterValueQueueStandIn::getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value)
{
    // A negative or past-the-end index returns kInvalidArgument and leaves both outputs untouched.
    if (index < 0 || index >= getPointCount())
        return kInvalidArgument;

    const auto& point = points[static_cast<size_t> (index)];
    sampleOffset = point.sampleOffset;
    value = point.value;
    return kResultOk;
}

tresult PLUGIN_API ParameterValueQueueStandIn::addPoint (int32 sampleOffset, Vst::ParamValue value, int32& index)
{
    // The index is the count before the push, so the first point gets 0.
    index = getPointCount();
    points.push_back ({ sampleOffset, value });
    return kResultOk;
}

std::optional<Vst::ParamValue> ParameterValueQueueStandIn::lastValue() const
{
    if (points.empty())
        return std::nullopt;

    return points.back().value;
}
