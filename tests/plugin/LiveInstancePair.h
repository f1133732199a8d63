#pragma once

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>

/** An audio component and its edit controller as a VST3 host holds them, from making to release.

    Both come from the factory and are initialised without a host context, connected both ways
    through their connection points, the controller given the host's component handler, the
    audio buses' speaker arrangements left or set as asked, the component's audio buses activated,
    set up for HostAudioBlock's rate and block size and left active and processing.
    The destructor lets them go in the order given, as hosts differ in which half they drop first.
*/
class LiveInstancePair final
{
public:
    enum class ReleaseOrder
    {
        componentFirst,
        controllerFirst
    };

    /** Hosts differ in whether they set the buses' speaker arrangements or keep the plug-in's. */
    enum class Arrangements
    {
        keptFromPlugin,
        setByHost // before activation, to exactly the ones that the plug-in reports
    };

    LiveInstancePair (Steinberg::IPluginFactory& factory, const Steinberg::TUID componentClassId,
                      Steinberg::Vst::IComponentHandler& handler, ReleaseOrder releaseOrder, Arrangements arrangements);
    ~LiveInstancePair();

    LiveInstancePair (const LiveInstancePair&) = delete;
    LiveInstancePair& operator= (const LiveInstancePair&) = delete;

    /** True once every step of the set-up succeeded. */
    bool isActive() const { return active; }

    /** Deactivates and activates again, as a host does when its transport or device changes. */
    bool reactivate();

    Steinberg::tresult process (Steinberg::Vst::ProcessData& data) { return audioProcessor->process (data); }

    Steinberg::Vst::IComponent& component() const { return *audioComponent; }
    Steinberg::Vst::IEditController& controller() const { return *editController; }

private:
    bool setUp (Steinberg::IPluginFactory& factory, const Steinberg::TUID componentClassId,
                Steinberg::Vst::IComponentHandler& handler, Arrangements arrangements);
    bool start();
    void stop();
    void releaseComponent();
    void releaseController();

    const ReleaseOrder order;
    Steinberg::IPtr<Steinberg::Vst::IComponent> audioComponent;
    Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> audioProcessor;
    Steinberg::IPtr<Steinberg::Vst::IEditController> editController;
    bool active = false;
};
