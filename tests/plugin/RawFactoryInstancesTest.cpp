// A Linux host makes, sets up, activates and releases instances on its own thread, while the
// plug-in's message thread runs the display timer of every live instance. Here the test's thread
// is that host: with many instances alive, further ones come and go through the raw factory, and
// an older one is activated again, for a bounded time, as while a host loads a large project.

#include "BuiltPlugin.h"
#include "Vst3Module.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>

namespace
{
using namespace Steinberg;

constexpr int numAlive = 32;
constexpr int maxCycles = 2000;
constexpr auto maxDuration = std::chrono::seconds (5);
constexpr int32 blockSize = 256;
constexpr Vst::SampleRate sampleRate = 48000.0;

/** One audio component as a host holds it: made, initialised, set up and active until it goes. */
class LiveComponent
{
public:
    LiveComponent (IPluginFactory& factory, const TUID audioComponentId)
    {
        Vst::IComponent* made = nullptr;

        if (factory.createInstance (audioComponentId, Vst::IComponent::iid, reinterpret_cast<void**> (&made)) != kResultOk || made == nullptr)
            return;

        component = owned (made);
        component->initialize (nullptr);

        if (FUnknownPtr<Vst::IAudioProcessor> processor (component); processor != nullptr)
        {
            Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, sampleRate };
            processor->setupProcessing (setup);
        }

        active = component->setActive (true) == kResultOk;
    }

    ~LiveComponent()
    {
        if (component == nullptr)
            return;

        component->setActive (false);
        component->terminate();
    }

    LiveComponent (const LiveComponent&) = delete;
    LiveComponent& operator= (const LiveComponent&) = delete;

    bool isActive() const { return active; }

    /** Deactivates and activates again, as a host does when its transport or device changes. */
    bool reactivate()
    {
        component->setActive (false);
        active = component->setActive (true) == kResultOk;
        return active;
    }

private:
    IPtr<Vst::IComponent> component;
    bool active = false;
};

TEST (RawFactoryInstances, comeAndGoOnTheHostThreadBesideManyLiveOnes)
{
    Vst3Module module { builtPlugin::libraryPath };
    ASSERT_NE (module.factory(), nullptr);
    PClassInfo audioComponent;
    ASSERT_EQ (module.factory()->getClassInfo (0, &audioComponent), kResultOk);

    std::deque<std::unique_ptr<LiveComponent>> alive;
    const auto deadline = std::chrono::steady_clock::now() + maxDuration;
    int cycles = 0;

    for (; cycles < maxCycles && std::chrono::steady_clock::now() < deadline; ++cycles)
    {
        alive.push_back (std::make_unique<LiveComponent> (*module.factory(), audioComponent.cid));
        ASSERT_TRUE (alive.back()->isActive()) << "cycle " << cycles;
        ASSERT_TRUE (alive[static_cast<size_t> (cycles) % alive.size()]->reactivate()) << "cycle " << cycles;

        if (alive.size() > numAlive)
            alive.pop_front();
    }

    alive.clear();
    RecordProperty ("cycles", cycles);
}
}
