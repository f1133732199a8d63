/*
 * Each handler method reports itself to noteCaller and returns kResultOk, and performEdit also
 * counts every call, whichever thread makes it.
 */
#include "ComponentHandlerStandIn.h"

using namespace Steinberg;

tresult PLUGIN_API ComponentHandlerStandIn::beginEdit (Vst::ParamID)
{
    noteCaller ("beginEdit");
    return kResultOk;
}

tresult PLUGIN_API ComponentHandlerStandIn::performEdit (Vst::ParamID, Vst::ParamValue)
{
    ++edits;
    noteCaller ("performEdit");
    return kResultOk;
}

tresult PLUGIN_API ComponentHandlerStandIn::endEdit (Vst::ParamID)
{
    noteCaller ("endEdit");
    return kResultOk;
}

tresult PLUGIN_API ComponentHandlerStandIn::restartComponent (int32)
{
    noteCaller ("restartComponent");
    return kResultOk;
}

const char* ComponentHandlerStandIn::firstForeignCall() const
{
    const auto* method = firstForeign.load();
    // Turns the null stored before any foreign call into an empty string, so callers can compare
    // it without a null check.
    return method != nullptr ? method : "";
}

void ComponentHandlerStandIn::noteCaller (const char* method)
{
    // Calls made on the thread that constructed the handler are not recorded.
    if (std::this_thread::get_id() == hostThread)
        return;

    ++foreignCalls;
    const char* none = nullptr;
    // Only the first foreign method is kept: the exchange succeeds only while the stored pointer
    // is still null.
    firstForeign.compare_exchange_strong (none, method);
}
