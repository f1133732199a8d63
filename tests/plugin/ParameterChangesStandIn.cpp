/*
 * Holds one queue per parameter in a vector, in the order each parameter was first added. A
 * queue's position in that vector is the index a plug-in sees, and every lookup by ID scans the
 * vector from the front.
 */
#include "ParameterChangesStandIn.h"

#include <algorithm>

using namespace Steinberg;

int32 PLUGIN_API ParameterChangesStandIn::getParameterCount()
{
    return static_cast<int32> (queues.size());
}

Vst::IParamValueQueue* PLUGIN_API ParameterChangesStandIn::getParameterData (int32 index)
{
    // A negative or past-the-end index returns null instead of reaching into the vector.
    if (index < 0 || index >= getParameterCount())
        return nullptr;

    return queues[static_cast<size_t> (index)].get();
}

Vst::IParamValueQueue* PLUGIN_API ParameterChangesStandIn::addParameterData (const Vst::ParamID& id, int32& index)
{
    const auto found = std::find_if (queues.begin(), queues.end(), [id] (const auto& queue) { return queue->getParameterId() == id; });
    // The index is set before the branch. For an existing queue it is that queue's position. For a
    // new ID, found is end(), so it equals the old size, which is exactly where push_back puts the
    // new queue: with two queues held, a new ID gets index 2.
    index = static_cast<int32> (found - queues.begin());

    if (found != queues.end())
        return found->get();

    queues.push_back (owned (new ParameterValueQueueStandIn (id)));
    return queues.back().get();
}

// Since addParameterData never makes a second queue for an ID, the first match is the only one.
std::optional<Vst::ParamValue> ParameterChangesStandIn::lastValue (Vst::ParamID id) const
{
    for (const auto& queue : queues)
        if (queue->getParameterId() == id)
            return queue->lastValue();

    return std::nullopt;
}
