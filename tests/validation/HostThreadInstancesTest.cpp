// On Linux, with no editor open, JUCE's VST3 wrapper runs the message loop, and with it every
// instance's display timer, on a thread of its own, while the host makes, activates and releases
// instances on its thread. Making and releasing an instance changes Faust's process-wide GUI
// registry, which every sync walks: each display tick's, or in the VST3 plug-in the zone report
// thread's. Here the test's main thread is the message thread: it runs resident instances' ticks
// as fast as it can beside JUCE's own timers, while a host thread keeps a few instances of its
// own, makes a new one, prepares it and an older one again, and releases the oldest: under JUCE's
// message-manager lock, as the wrapper's audio component does, or with no lock at all, as an edit
// controller does that lets go of the processor last.

#include "tests/validation/HostedProcessor.h"

#include "tests/support/MessageLoop.h"
#include "tests/support/ProcessorZone.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

namespace
{
using namespace tonquil::test;
using Processor = FaustPlugInAudioProcessor;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int numResident = 16;
constexpr int numHostKept = 8;
constexpr int maxCycles = 3000;
constexpr auto maxDuration = std::chrono::seconds (6);
constexpr int messageLoopSliceMs = 1;

enum class Release
{
    underTheMessageManagerLock,
    onTheHostThreadAlone
};

void PrintTo (Release release, std::ostream* os)
{
    *os << (release == Release::underTheMessageManagerLock ? "under the message-manager lock" : "on the host thread alone");
}

/** The host thread's part: instances made, prepared and released, for a bounded number of
    cycles or a bounded time, whichever ends first. Returns the cycles done. */
int makePrepareAndRelease (Release release)
{
    const auto releaseOldest = [release] (auto& instances, size_t count)
    {
        std::optional<juce::MessageManagerLock> messageThreadHeld;

        if (release == Release::underTheMessageManagerLock)
            messageThreadHeld.emplace();

        instances.erase (instances.begin(), instances.begin() + static_cast<std::ptrdiff_t> (count));
    };

    std::deque<std::unique_ptr<Processor>> kept;
    const auto deadline = std::chrono::steady_clock::now() + maxDuration;
    int cycle = 0;

    for (; cycle < maxCycles && std::chrono::steady_clock::now() < deadline; ++cycle)
    {
        kept.push_back (std::make_unique<Processor>());
        kept.back()->prepareToPlay (sampleRate, blockSize);
        kept[static_cast<size_t> (cycle) % kept.size()]->prepareToPlay (sampleRate, blockSize * 2);

        if (kept.size() > numHostKept)
            releaseOldest (kept, 1);
    }

    releaseOldest (kept, kept.size());
    return cycle;
}

class HostThreadInstances : public ::testing::TestWithParam<Release>
{
};

TEST_P (HostThreadInstances, comeAndGoWhileEveryTimerTicksOnTheMessageThread)
{
    std::vector<std::unique_ptr<HostedProcessor>> resident;
    for (int i = 0; i < numResident; ++i)
        resident.push_back (std::make_unique<HostedProcessor> (pluginLayout, sampleRate, blockSize));

    std::atomic<bool> hostDone { false };
    int cycles = 0;
    std::thread host ([&]
    {
        cycles = makePrepareAndRelease (GetParam());
        hostDone = true;
    });

    while (! hostDone.load())
    {
        for (auto& processor : resident)
            processor->get().timerCallback();

        juce::MessageManager::getInstance()->runDispatchLoopUntil (messageLoopSliceMs);
    }

    host.join();
    EXPECT_GT (cycles, 0);
    RecordProperty ("cycles", cycles);

    // The registry still holds every resident instance: a zone changed now reaches its host
    // parameter at the next tick.
    auto& first = resident.front()->get();
    zoneOf (first, "/Tonquil/Bend_Range") = 12.0f;
    first.timerCallback();
    EXPECT_FLOAT_EQ (first.getParameters()[0]->getValue(), (12.0f - 1.0f) / (48.0f - 1.0f));
}

INSTANTIATE_TEST_SUITE_P (Releases, HostThreadInstances,
                          ::testing::Values (Release::underTheMessageManagerLock, Release::onTheHostThreadAlone));

/** What a display tick and the host thread that releases its processor note of each other. */
struct TickAndRelease
{
    std::atomic<bool> tickBegun { false };
    std::atomic<bool> released { false };
    std::atomic<bool> tickRanAfterRelease { false };
};

/** A processor whose display ticks pause as they begin: JUCE's timer has picked the tick, and the
    tick has yet to reach any of the processor's own code. The pause widens that moment, in which
    a host thread may already be releasing the processor. */
class TickPausedAsItBegins final : public Processor
{
public:
    static constexpr auto pause = std::chrono::milliseconds (50);

    explicit TickPausedAsItBegins (std::shared_ptr<TickAndRelease> notesToKeep) : notes (std::move (notesToKeep)) {}

    void timerCallback() override
    {
        // The processor may be gone when the pause ends: only this copy is used after it.
        const auto kept = notes;
        kept->tickBegun = true;
        std::this_thread::sleep_for (pause);

        if (kept->released)
        {
            kept->tickRanAfterRelease = true;
            return;
        }

        Processor::timerCallback();
    }

private:
    std::shared_ptr<TickAndRelease> notes;
};

TEST (HostThreadRelease, waitsForADisplayTickThatHasBegun)
{
    constexpr int rounds = 3;
    constexpr auto tickWait = std::chrono::seconds (2);

    for (int round = 0; round < rounds; ++round)
    {
        const auto notes = std::make_shared<TickAndRelease>();
        auto processor = std::make_unique<TickPausedAsItBegins> (notes);

        std::thread host ([&]
        {
            const auto deadline = std::chrono::steady_clock::now() + tickWait;

            while (! notes->tickBegun && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));

            processor.reset();
            notes->released = true;
        });

        EXPECT_TRUE (runMessageLoopUntil ([&] { return notes->released.load(); })) << "round " << round;
        host.join();
        EXPECT_TRUE (notes->tickBegun) << "round " << round;
        EXPECT_FALSE (notes->tickRanAfterRelease) << "round " << round;
    }
}
}
