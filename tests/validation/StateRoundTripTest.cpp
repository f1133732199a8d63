// A saved state loads back exactly: saving, loading what was saved and saving again gives the
// same bytes, in the same processor and in a new one, with default and with random controls.

#include "tests/support/SavedState.h"
#include "tests/validation/HostedProcessor.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
using namespace tonquil::test;

constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

/** Random values, off the 0.01 grid of the host parameters, through every parameter. */
void setRandomValues (juce::AudioProcessor& processor, std::uint32_t seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> normalised (0.0f, 1.0f);

    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (normalised (random));
}

struct StateCase
{
    const char* name;
    bool randomControls;
};

void PrintTo (const StateCase& state, std::ostream* stream) { *stream << state.name; }

class StateRoundTrip : public ::testing::TestWithParam<StateCase>
{
protected:
    void SetUp() override
    {
        if (GetParam().randomControls)
            setRandomValues (original.get(), 42u);
    }

    HostedProcessor original { pluginLayout, sampleRate, blockSize };
};

TEST_P (StateRoundTrip, loadingWhatWasSavedSavesTheSameBytes)
{
    const auto first = savedState (original.get());
    ASSERT_GT (first.getSize(), 0u);

    loadState (original.get(), first);
    EXPECT_EQ (savedState (original.get()), first);
}

TEST_P (StateRoundTrip, aNewProcessorLoadsTheSameBytes)
{
    const auto first = savedState (original.get());

    HostedProcessor restored { pluginLayout, sampleRate, blockSize };
    loadState (restored.get(), first);
    EXPECT_EQ (savedState (restored.get()), first);
}

TEST_P (StateRoundTrip, processingBetweenSaveAndLoadChangesNothingSaved)
{
    const auto first = savedState (original.get());

    juce::AudioBuffer<float> block (pluginLayout.bufferChannels(), blockSize);
    block.clear();
    original.process (block);

    loadState (original.get(), first);
    EXPECT_EQ (savedState (original.get()), first);
}

INSTANTIATE_TEST_SUITE_P (DefaultAndRandomControls,
                          StateRoundTrip,
                          ::testing::Values (StateCase { "DefaultControls", false }, StateCase { "RandomControls", true }),
                          [] (const auto& info) { return std::string (info.param.name); });
}
