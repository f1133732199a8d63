/*
 * Builds a VST3 component and its edit controller straight from a plug-in factory, as a host does,
 * and keeps them running until destruction. setUp creates the component, takes its processor
 * interface and creates the controller that the component names. It then connects the two both
 * ways, installs the handler, may hand back the bus arrangements, activates every audio bus and
 * sets up processing. start then activates the component and begins processing. The destructor
 * releases the two in the order chosen at construction.
 */
#include "LiveInstancePair.h"

#include "HostAudioBlock.h"

#include <pluginterfaces/vst/ivstmessage.h>

#include <vector>

using namespace Steinberg;

namespace
{
template <typename Interface>
IPtr<Interface> makeInstance (IPluginFactory& factory, const TUID classId)
{
    Interface* made = nullptr;

    // The object comes with a count of one, which owned adopts without adding a reference; on
    // failure an empty pointer is returned.
    if (factory.createInstance (classId, Interface::iid, reinterpret_cast<void**> (&made)) != kResultOk)
        return {};

    return owned (made);
}

// A bus starts inactive, and the plug-in hears and fills only the buses a host activates.
bool activateAudioBuses (Vst::IComponent& component)
{
    // Inputs come before outputs; the first refusal ends the loop and leaves the buses activated
    // so far as they are.
    for (const auto direction : { Vst::kInput, Vst::kOutput })
        for (int32 bus = 0; bus < component.getBusCount (Vst::kAudio, direction); ++bus)
            if (component.activateBus (Vst::kAudio, direction, bus, true) != kResultOk)
                return false;

    return true;
}

// Asks the plug-in for every audio bus's arrangement and hands the same ones back.
bool setReportedArrangements (Vst::IComponent& component, Vst::IAudioProcessor& processor)
{
    std::vector<Vst::SpeakerArrangement> inputs;
    std::vector<Vst::SpeakerArrangement> outputs;

    for (const auto direction : { Vst::kInput, Vst::kOutput })
    {
        auto& arrangements = direction == Vst::kInput ? inputs : outputs;

        for (int32 bus = 0; bus < component.getBusCount (Vst::kAudio, direction); ++bus)
        {
            Vst::SpeakerArrangement reported = 0;

            // Only this exact result is taken; a bus whose arrangement cannot be read aborts
            // before anything is set.
            if (processor.getBusArrangement (direction, bus, reported) != kResultTrue)
                return false;

            arrangements.push_back (reported);
        }
    }

    // Hands back exactly what the plug-in reported, in bus order, so that setBusArrangements
    // succeeds only if the plug-in accepts its own defaults.
    return processor.setBusArrangements (inputs.data(), static_cast<int32> (inputs.size()),
                                         outputs.data(), static_cast<int32> (outputs.size()))
        == kResultTrue;
}

bool connect (FUnknown* from, FUnknown* to)
{
    // Each pointer queries its object for the connection interface and stays null if the object
    // lacks it.
    const FUnknownPtr<Vst::IConnectionPoint> fromPoint (from);
    const FUnknownPtr<Vst::IConnectionPoint> toPoint (to);
    return fromPoint != nullptr && toPoint != nullptr && fromPoint->connect (toPoint) == kResultOk;
}
}

LiveInstancePair::LiveInstancePair (IPluginFactory& factory, const TUID componentClassId,
                                    Vst::IComponentHandler& handler, ReleaseOrder releaseOrder, Arrangements arrangements)
    : order (releaseOrder)
{
    // active is true only when every setup step and start succeed; objects made before a failing
    // step are left for the destructor to release.
    active = setUp (factory, componentClassId, handler, arrangements) && start();
}

LiveInstancePair::~LiveInstancePair()
{
    // Each release returns early on null, so either order also handles a pair whose setup stopped
    // partway.
    if (order == ReleaseOrder::componentFirst)
    {
        releaseComponent();
        releaseController();
    }
    else
    {
        releaseController();
        releaseComponent();
    }
}

bool LiveInstancePair::reactivate()
{
    // A null processor means setUp failed early, so there is nothing to restart.
    if (audioProcessor == nullptr)
        return false;

    stop();
    active = start();
    return active;
}

bool LiveInstancePair::setUp (IPluginFactory& factory, const TUID componentClassId, Vst::IComponentHandler& handler,
                              Arrangements arrangements)
{
    audioComponent = makeInstance<Vst::IComponent> (factory, componentClassId);

    // Initialised with no host context.
    if (audioComponent == nullptr || audioComponent->initialize (nullptr) != kResultOk)
        return false;

    audioProcessor = FUnknownPtr<Vst::IAudioProcessor> (audioComponent);
    TUID controllerClassId;

    if (audioProcessor == nullptr || audioComponent->getControllerClassId (controllerClassId) != kResultOk)
        return false;

    editController = makeInstance<Vst::IEditController> (factory, controllerClassId);

    if (editController == nullptr || editController->initialize (nullptr) != kResultOk)
        return false;

    // Each side's connect receives the other's connection point, so messages can flow both ways.
    if (! connect (audioComponent, editController) || ! connect (editController, audioComponent))
        return false;

    if (editController->setComponentHandler (&handler) != kResultOk)
        return false;

    // With any other setting the buses keep the plug-in's own arrangements.
    if (arrangements == Arrangements::setByHost && ! setReportedArrangements (*audioComponent, *audioProcessor))
        return false;

    // Realtime, 32-bit float samples, 256 frames at 48000 Hz, matching what HostAudioBlock
    // supplies.
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, HostAudioBlock::frames, HostAudioBlock::sampleRate };
    return activateAudioBuses (*audioComponent) && audioProcessor->setupProcessing (setup) == kResultOk;
}

bool LiveInstancePair::start()
{
    // Short-circuits: processing is not started if activation fails.
    return audioComponent->setActive (true) == kResultOk && audioProcessor->setProcessing (true) == kResultOk;
}

void LiveInstancePair::stop()
{
    // Reverses start, stopping processing before deactivating.
    audioProcessor->setProcessing (false);
    audioComponent->setActive (false);
}

void LiveInstancePair::releaseComponent()
{
    if (audioComponent == nullptr)
        return;

    // stop needs the processor; if setUp stopped before obtaining it, only terminate runs.
    if (audioProcessor != nullptr)
        stop();

    audioComponent->terminate();
    // The processor is another interface on the component's object, so its pointer is dropped with
    // the component's.
    audioProcessor = nullptr;
    audioComponent = nullptr;
}

void LiveInstancePair::releaseController()
{
    // The SDK's controller also disconnects from the component here, which lets it go.
    if (editController == nullptr)
        return;

    editController->terminate();
    editController = nullptr;
}
