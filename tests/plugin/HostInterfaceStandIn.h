#pragma once

#include <pluginterfaces/base/funknown.h>

#include <atomic>

/** The reference counting and interface query that every object a test hands to the plug-in
    in a host's place needs, for one VST3 interface.

    Made with a count of one, as the SDK's objects are, so `Steinberg::owned (new ...)` holds it.
    The plug-in may take and drop references from any of its threads, so the count is atomic.
*/
template <typename Interface>
class HostInterfaceStandIn : public Interface
{
public:
    HostInterfaceStandIn (const HostInterfaceStandIn&) = delete;
    HostInterfaceStandIn& operator= (const HostInterfaceStandIn&) = delete;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queriedId, void** object) override
    {
        using Steinberg::FUnknownPrivate::iidEqual;

        if (iidEqual (queriedId, Steinberg::FUnknown::iid) || iidEqual (queriedId, Interface::iid))
        {
            addRef();
            *object = static_cast<Interface*> (this);
            return Steinberg::kResultOk;
        }

        *object = nullptr;
        return Steinberg::kNoInterface;
    }

    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }

    Steinberg::uint32 PLUGIN_API release() override
    {
        const auto left = --references;

        if (left == 0)
            delete this;

        return left;
    }

protected:
    HostInterfaceStandIn() = default;
    virtual ~HostInterfaceStandIn() = default;

private:
    std::atomic<Steinberg::uint32> references { 1 };
};
