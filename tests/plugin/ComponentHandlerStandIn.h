#pragma once

#include "HostInterfaceStandIn.h"

#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <atomic>
#include <thread>

/** A host's component handler that only notes who calls it.

    A VST3 host takes edits and restart requests on its own thread, the one that made this handler;
    a call from any other thread is counted as foreign, and the first such call is named, so a test
    can tell what reached the host from a thread it does not know.
*/
class ComponentHandlerStandIn final : public HostInterfaceStandIn<Steinberg::Vst::IComponentHandler>
{
public:
    ComponentHandlerStandIn() = default;

    Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID) override;
    Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue) override;
    Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID) override;
    Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override;

    /** Calls of any of the four from a thread other than the one that made this handler. */
    int foreignThreadCalls() const { return foreignCalls.load(); }

    /** The first method called from a foreign thread, or an empty string. */
    const char* firstForeignCall() const;

    /** performEdit calls from any thread. */
    int performedEdits() const { return edits.load(); }

private:
    void noteCaller (const char* method);

    const std::thread::id hostThread { std::this_thread::get_id() };
    std::atomic<int> foreignCalls { 0 };
    std::atomic<int> edits { 0 };
    std::atomic<const char*> firstForeign { nullptr };
};
