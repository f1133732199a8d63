#include "processor/FaustPlugInAudioProcessor.h"

#include "dsp/mydsp.h"
#include "tests/processor/ConversionHarness.h"
#include "tests/support/ProcessorZone.h"

#include <faust/dsp/dsp-adapter.h>

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <random>

namespace
{
using Processor = FaustPlugInAudioProcessor;

constexpr double sampleRate = 48000.0;
constexpr int preparedBlockSize = 512;

/** A string level above this means the engine heard a string; a level left from before decays
    well below it over the blocks a test plays. */
constexpr float audible = 1.0e-3f;

/** A bus layout by channel counts, as a host or the standalone program may set it. */
struct Layout
{
    const char* name;
    int inputs;
    int outputs;
    bool adapted;   // the engine's eight inputs and two outputs need Faust's channel adapter
    int passThrough;   // leading channels that come out as they went in
    bool stringsHeard;
};

void PrintTo (const Layout& layout, std::ostream* os) { *os << layout.name; }

const Layout plugin { "8 in 2 out", 8, 2, false, 2, true };
const Layout standalone { "2 in 2 out", 2, 2, true, 2, false };
const Layout monoOut { "8 in 1 out", 8, 1, true, 1, true };

void applyLayout (Processor& processor, const Layout& layout)
{
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (layout.inputs));
    buses.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (layout.outputs));
    ASSERT_TRUE (processor.setBusesLayout (buses));
}

/** Noise on the pass-through channels and a loud tone on every string channel. */
template <typename Sample>
juce::AudioBuffer<Sample> bufferFor (const Layout& layout, int numSamples)
{
    juce::AudioBuffer<Sample> buffer (std::max (layout.inputs, layout.outputs), numSamples);
    std::minstd_rand generator (7);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i,
                              channel < 2 ? noise (generator)
                                          : static_cast<float> (0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * 220.0 * i / sampleRate)));
    return buffer;
}

template <typename Sample>
void expectPassThrough (const juce::AudioBuffer<Sample>& before, const juce::AudioBuffer<Sample>& after, int channels)
{
    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < before.getNumSamples(); ++i)
            if (before.getSample (channel, i) != after.getSample (channel, i))
            {
                ADD_FAILURE() << "channel " << channel << " changed at frame " << i;
                return;
            }
}

float loudestStringLevel (Processor& processor)
{
    auto loudest = 0.0f;
    for (int s = 1; s <= Processor::numStrings; ++s)
        loudest = std::max (loudest, processor.controlMap.getParamValue (analysisPath (s, "Amplitude")));
    return loudest;
}

struct LayoutAndBlock
{
    Layout layout;
    int numSamples;
};

void PrintTo (const LayoutAndBlock& row, std::ostream* os)
{
    *os << row.layout.name << ", " << row.numSamples << " frames";
}

class Blocks : public ::testing::TestWithParam<LayoutAndBlock>
{
};

TEST_P (Blocks, passTheFirstChannelsThroughAndHearOnlyTheStringsTheBusesCarry)
{
    const auto& [layout, numSamples] = GetParam();
    Processor processor;
    applyLayout (processor, layout);
    processor.prepareToPlay (sampleRate, preparedBlockSize);

    const auto before = bufferFor<float> (layout, numSamples);

    for (int block = 0; block < 3; ++block)
    {
        auto buffer = before;
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        expectPassThrough (before, buffer, layout.passThrough);
    }

    if (numSamples > 0)
    {
        EXPECT_EQ (loudestStringLevel (processor) > 0.0f, layout.stringsHeard);
    }
}

INSTANTIATE_TEST_SUITE_P (
    LayoutsAndLengths, Blocks,
    ::testing::ValuesIn ([]
                         {
                             std::vector<LayoutAndBlock> rows;
                             for (const auto& layout : { plugin, standalone, monoOut })
                                 for (const auto numSamples : { 0, 1, 4096, 4097, 16384 })
                                     rows.push_back ({ layout, numSamples });
                             return rows;
                         }()));

class Layouts : public ::testing::TestWithParam<Layout>
{
};

TEST_P (Layouts, adaptTheChainOnceAndKeepItOverAnotherPrepare)
{
    const auto& layout = GetParam();
    Processor processor;
    applyLayout (processor, layout);
    auto* const engine = processor.dspChain.get();

    const auto playOneBlock = [&]
    {
        processor.prepareToPlay (sampleRate, preparedBlockSize);
        auto buffer = bufferFor<float> (layout, preparedBlockSize);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        EXPECT_FALSE (processor.firstBlockPending.load());
    };

    playOneBlock();
    auto* const chain = processor.dspChain.get();

    if (layout.adapted)
    {
        const auto* adapter = dynamic_cast<dsp_adapter*> (chain);
        ASSERT_NE (adapter, nullptr);
        EXPECT_EQ (processor.dspChain->getNumInputs(), layout.inputs);
        EXPECT_EQ (processor.dspChain->getNumOutputs(), layout.outputs);
    }
    else
    {
        EXPECT_EQ (chain, engine);
    }

    playOneBlock();
    EXPECT_EQ (processor.dspChain.get(), chain) << "the second first block installed something";
}

INSTANTIATE_TEST_SUITE_P (ChannelCounts, Layouts, ::testing::Values (plugin, standalone, monoOut));

class DoublePrecision : public ::testing::TestWithParam<Layout>
{
};

TEST_P (DoublePrecision, convertsOnceAcrossTwoPrepares)
{
    const auto& layout = GetParam();
    Processor processor;
    applyLayout (processor, layout);
    processor.setProcessingPrecision (juce::AudioProcessor::doublePrecision);

    for (int prepare = 0; prepare < 2; ++prepare)
    {
        processor.prepareToPlay (sampleRate, preparedBlockSize);

        for (const auto numSamples : { preparedBlockSize, 16384 })
        {
            // Single-precision values survive the engine's float conversion exactly.
            const auto before = bufferFor<double> (layout, numSamples);
            auto buffer = before;
            juce::MidiBuffer midi;
            processor.processBlock (buffer, midi);
            expectPassThrough (before, buffer, layout.passThrough);
        }
    }

    EXPECT_EQ (loudestStringLevel (processor) > audible, layout.stringsHeard);
}

INSTANTIATE_TEST_SUITE_P (ChannelCounts, DoublePrecision, ::testing::Values (plugin, standalone, monoOut));

class AbsurdPreparedBlockSize : public ::testing::TestWithParam<juce::AudioProcessor::ProcessingPrecision>
{
};

TEST_P (AbsurdPreparedBlockSize, adaptsTheChainWithoutAskingForItAndStillPassesThrough)
{
    Processor processor;
    applyLayout (processor, standalone);
    processor.setProcessingPrecision (GetParam());
    processor.prepareToPlay (sampleRate, std::numeric_limits<int>::max());

    for (const auto numSamples : { preparedBlockSize, 100000 })
    {
        const auto play = [&] (auto before)
        {
            auto buffer = before;
            juce::MidiBuffer midi;
            processor.processBlock (buffer, midi);
            expectPassThrough (before, buffer, standalone.passThrough);
        };

        if (GetParam() == juce::AudioProcessor::doublePrecision)
            play (bufferFor<double> (standalone, numSamples));
        else
            play (bufferFor<float> (standalone, numSamples));
    }

    EXPECT_NE (dynamic_cast<dsp_adapter*> (processor.dspChain.get()), nullptr);
}

INSTANTIATE_TEST_SUITE_P (Precisions, AbsurdPreparedBlockSize,
                          ::testing::Values (juce::AudioProcessor::singlePrecision, juce::AudioProcessor::doublePrecision));

/** Layouts given one after another, each followed by a prepare and blocks. */
struct LayoutChange
{
    const char* name;
    std::vector<Layout> layouts;
    int passThrough;
    bool stringsHeard;
};

void PrintTo (const LayoutChange& row, std::ostream* os) { *os << row.name; }

class LayoutChanges : public ::testing::TestWithParam<LayoutChange>
{
};

TEST_P (LayoutChanges, keepEveryAdapterAndStillPassThrough)
{
    const auto& row = GetParam();
    Processor processor;
    juce::AudioBuffer<float> before, buffer;

    for (const auto& layout : row.layouts)
    {
        applyLayout (processor, layout);
        processor.prepareToPlay (sampleRate, preparedBlockSize);

        for (const auto numSamples : { preparedBlockSize, 16384 })
        {
            before = bufferFor<float> (layout, numSamples);
            buffer = before;
            juce::MidiBuffer midi;
            processor.processBlock (buffer, midi);
        }
    }

    expectPassThrough (before, buffer, row.passThrough);
    EXPECT_EQ (loudestStringLevel (processor) > audible, row.stringsHeard);
}

INSTANTIATE_TEST_SUITE_P (
    Sequences, LayoutChanges,
    ::testing::Values (LayoutChange { "more channels after the standalone layout leave the strings silent", { standalone, plugin }, 2, false },
                       LayoutChange { "fewer channels after the plug-in layout wrap an adapter", { plugin, standalone }, 2, false },
                       LayoutChange { "a mono output after the standalone layout wraps a second adapter", { standalone, monoOut }, 1, false },
                       LayoutChange { "a stereo output after a mono one keeps the strings", { monoOut, plugin }, 2, true }));

TEST (BlockFunction, restoresTheFloatingPointModeItFoundAfterFlushingDenormals)
{
    Processor processor;
    processor.prepareToPlay (sampleRate, preparedBlockSize);
    auto buffer = bufferFor<float> (plugin, preparedBlockSize);
    juce::MidiBuffer midi;

    juce::FloatVectorOperations::disableDenormalisedNumberSupport (false);
    ASSERT_FALSE (juce::FloatVectorOperations::areDenormalsDisabled());

    processor.processBlock (buffer, midi);

    EXPECT_FALSE (juce::FloatVectorOperations::areDenormalsDisabled());
}

TEST (EmptyBlock, stillConvertsTheZonesLastValues)
{
    Processor processor;
    processor.prepareToPlay (sampleRate, preparedBlockSize);
    tonquil::test::zoneOf (processor, analysisPath (1, "Amplitude")) = 0.05f;

    juce::AudioBuffer<float> empty (8, 0);
    juce::MidiBuffer midi;
    processor.processBlock (empty, midi);

    EXPECT_EQ (processor.stringVelocity[0], 63.5f);
}

TEST (DoubleBlock, withoutConverterSkipsTheEngineButConverts)
{
    Processor processor;
    processor.prepareToPlay (sampleRate, preparedBlockSize);
    tonquil::test::zoneOf (processor, analysisPath (1, "Amplitude")) = 0.05f;

    const auto before = bufferFor<double> (plugin, preparedBlockSize);
    auto buffer = before;
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    expectPassThrough (before, buffer, buffer.getNumChannels());
    EXPECT_EQ (processor.stringVelocity[0], 63.5f);
    EXPECT_NE (dynamic_cast<mydsp*> (processor.dspChain.get()), nullptr);
}
}
