/*
 * Drives the processor through whole blocks and checks what each layout a host can set gets back.
 * The leading channels must come out as they went in, the string analysis must react only when the
 * buses carry string channels, and the output meter must see the audio. Each test builds its own
 * processor, sets a bus layout with applyLayout, prepares, then calls processBlock or
 * processBlockBypassed on buffers from bufferFor; the adapter checks read channelAdapter only
 * after a prepare. Other suites check that the channel adapter is made once, outside the chain,
 * and follows the buses over repeated prepares. They also check that no engine compute exceeds
 * computeFrameLimit, and that the floating-point mode and the zone conversion survive empty and
 * double blocks.
 */
#include "processor/FaustPlugInAudioProcessor.h"

#include "dsp/mydsp.h"
#include "kit/MagicLevelSource.h"
#include "tests/processor/ConversionHarness.h"
#include "tests/support/MidiBytes.h"
#include "tests/support/ProcessorZone.h"
#include "tools/synth/PluckedGuitar.h"

#include <faust/dsp/dsp-adapter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using Processor = FaustPlugInAudioProcessor;

// Every prepare and every generated signal in this file uses this rate.
constexpr double sampleRate = 48000.0;
// Blocks of this size are the normal case; several tests also play blocks longer than the size
// that was prepared.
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
    // Whether the string analysis should report a level once the blocks have been played.
    bool stringsHeard;
};

// gtest uses this to name each parameterised case after its layout.
void PrintTo (const Layout& layout, std::ostream* os) { *os << layout.name; }

// Of these layouts only standalone has no channel beyond the first two, so bufferFor gives it no
// tone for the strings.
const Layout plugin { "8 in 2 out", 8, 2, false, 2, true };
const Layout standalone { "2 in 2 out", 2, 2, true, 2, false };
// With a single output only channel 0 is expected to pass through.
const Layout monoOut { "8 in 1 out", 8, 1, true, 1, true };
/** A host that takes eight outputs hears every channel that the engine works on. */
const Layout eightOut { "8 in 8 out", 8, 8, false, 2, true };

// A refused layout fails the test at once; ASSERT_TRUE in a helper returns only from the helper,
// so the caller goes on with the layout it had.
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
    // The buffer holds as many channels as the larger bus, as JUCE hands processBlock; for
    // example, 8 in 1 out gives eight channels.
    juce::AudioBuffer<Sample> buffer (std::max (layout.inputs, layout.outputs), numSamples);
    // A fixed seed makes every call return the same samples, so each copy kept as before is the
    // same from run to run.
    std::minstd_rand generator (7);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);

    // Channels 0 and 1 get uniform noise in -0.5 to 0.5, and every other channel gets a 220 Hz
    // cosine of amplitude 0.5, about 218 frames per cycle at 48 kHz.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i,
                              channel < 2 ? noise (generator)
                                          : static_cast<float> (0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * 220.0 * i / sampleRate)));
    return buffer;
}

// Compares samples exactly and reports only the first difference, so one broken channel gives one
// failure line.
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

// Reads each string's Amplitude zone after the blocks and keeps the largest; strings are numbered
// from 1.
float loudestStringLevel (Processor& processor)
{
    auto loudest = 0.0f;
    for (int s = 1; s <= Processor::numStrings; ++s)
        loudest = std::max (loudest, processor.controlMap.getParamValue (analysisPath (s, "Amplitude")));
    return loudest;
}

/** A bypassed block leaves every channel as it came, also those that the engine works on in a
    played one; a host that bypasses the plug-in still calls it, and the analysis follows the
    strings and the meter the audio. */
struct LayoutAndBlock
{
    Layout layout;
    int numSamples;
    bool bypassed;
};

void PrintTo (const LayoutAndBlock& row, std::ostream* os)
{
    *os << row.layout.name << ", " << row.numSamples << " frames" << (row.bypassed ? ", bypassed" : "");
}

class Blocks : public ::testing::TestWithParam<LayoutAndBlock>
{
};

TEST_P (Blocks, passTheirChannelsThroughAndHearOnlyTheStringsTheBusesCarry)
{
    const auto& [layout, numSamples, bypassed] = GetParam();
    Processor processor;
    applyLayout (processor, layout);
    processor.prepareToPlay (sampleRate, preparedBlockSize);

    const auto before = bufferFor<float> (layout, numSamples);

    // Three blocks in a row, so that state kept between blocks cannot hide a change in the
    // pass-through.
    for (int block = 0; block < 3; ++block)
    {
        auto buffer = before;
        juce::MidiBuffer midi;

        if (bypassed)
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);

        // A bypassed block must leave every channel in the buffer as it was, while a played one
        // must leave only the layout's leading channels; for 8 in 2 out, channels 2 to 7 are not
        // compared.
        expectPassThrough (before, buffer, bypassed ? buffer.getNumChannels() : layout.passThrough);
    }

    // With zero frames nothing reaches the analysis or the meter, so only the pass-through is
    // checked.
    if (numSamples > 0)
    {
        // Any level above zero counts here; the standalone layout must show none because its
        // buffer has no tone channels.
        EXPECT_EQ (loudestStringLevel (processor) > 0.0f, layout.stringsHeard);
        EXPECT_GT (processor.outputLevel->getMaxValue (0), 0.0f) << "the meter missed the audio";
    }
}

INSTANTIATE_TEST_SUITE_P (
    LayoutsAndLengths, Blocks,
    ::testing::ValuesIn ([]
                         {
                             std::vector<LayoutAndBlock> rows;
                             // Four layouts, five lengths and both bypass states make 40 cases,
                             // from 0 and 1 frames to lengths well past the prepared 512.
                             for (const auto& layout : { plugin, standalone, monoOut, eightOut })
                                 for (const auto numSamples : { 0, 1, 4096, 4097, 16384 })
                                     for (const auto bypassed : { false, true })
                                         rows.push_back ({ layout, numSamples, bypassed });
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
    // Kept to show that neither prepare replaces the engine object.
    auto* const engine = processor.dspChain.get();

    const auto playOneBlock = [&]
    {
        processor.prepareToPlay (sampleRate, preparedBlockSize);
        auto buffer = bufferFor<float> (layout, preparedBlockSize);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    };

    playOneBlock();
    // Read after the first prepare, since no adapter exists before one.
    auto* const adapter = processor.channelAdapter.get();
    EXPECT_EQ (processor.dspChain.get(), engine);

    if (layout.adapted)
    {
        // An adapted layout must get a Faust dsp_adapter with the host's own counts, for example 2
        // in and 2 out for the standalone layout.
        ASSERT_NE (dynamic_cast<dsp_adapter*> (adapter), nullptr);
        EXPECT_EQ (adapter->getNumInputs(), layout.inputs);
        EXPECT_EQ (adapter->getNumOutputs(), layout.outputs);
    }
    else
    {
        EXPECT_EQ (adapter, nullptr);
    }

    playOneBlock();
    EXPECT_EQ (processor.channelAdapter.get(), adapter) << "the second prepare made another adapter";
    EXPECT_EQ (processor.dspChain.get(), engine);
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
    // Set before the first prepare; the loop then prepares twice and each time plays a
    // prepared-size block and a 16384-frame one.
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

    // Uses the audible threshold rather than zero, so for the standalone layout a small leftover
    // level still counts as not heard.
    EXPECT_EQ (loudestStringLevel (processor) > audible, layout.stringsHeard);
}

INSTANTIATE_TEST_SUITE_P (ChannelCounts, DoublePrecision, ::testing::Values (plugin, standalone, monoOut));

class AbsurdPreparedBlockSize : public ::testing::TestWithParam<juce::AudioProcessor::ProcessingPrecision>
{
};

TEST_P (AbsurdPreparedBlockSize, adaptsTheChainWithoutAskingForItAndStillPassesThrough)
{
    // Without a bound the adapter would ask for about 24 GB here: a harmless prepared size that
    // is already too large shows a missing bound first, before anything large is asked for.
    constexpr int tooLargeForOneCompute = 1 << 20;

    Processor processor;
    applyLayout (processor, standalone);
    processor.setProcessingPrecision (GetParam());
    processor.prepareToPlay (sampleRate, tooLargeForOneCompute);
    // The limit must already be below 1 << 20, that is 1,048,576 frames, so no single compute is
    // asked for the whole prepared size.
    ASSERT_LT (processor.computeFrameLimit(), tooLargeForOneCompute);

    // Preparing with the largest int must not stop the later blocks from passing the noise
    // channels through.
    processor.prepareToPlay (sampleRate, std::numeric_limits<int>::max());

    for (const auto numSamples : { preparedBlockSize, 100000 })
    {
        // Generic lambda taking the buffer by value, so the float and double cases share one
        // check.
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

    // Even after the huge prepare, the two-input layout still has a dsp_adapter.
    EXPECT_NE (dynamic_cast<dsp_adapter*> (processor.channelAdapter.get()), nullptr);
}

INSTANTIATE_TEST_SUITE_P (Precisions, AbsurdPreparedBlockSize,
                          ::testing::Values (juce::AudioProcessor::singlePrecision, juce::AudioProcessor::doublePrecision));

/** Records the most frames that one compute handed the engine. */
class LargestComputeSeen final : public decorator_dsp
{
public:
    // Wraps the given engine; decorator_dsp forwards every call not overridden here to it.
    explicit LargestComputeSeen (::dsp* engine) : decorator_dsp (engine) {}

    void compute (double date, int count, FAUSTFLOAT** inputs, FAUSTFLOAT** outputs) override
    {
        // Both compute overloads are overridden so the count is seen whichever one the processor
        // calls; largest only grows until a test resets it.
        largest = std::max (largest, count);
        decorator_dsp::compute (date, count, inputs, outputs);
    }

    void compute (int count, FAUSTFLOAT** inputs, FAUSTFLOAT** outputs) override
    {
        largest = std::max (largest, count);
        decorator_dsp::compute (count, inputs, outputs);
    }

    int largest = 0;
};

// makeCopyOf converts the float samples to Sample, so one rendered block can feed both precisions,
// and float values are exact in double.
template <typename Sample>
juce::AudioBuffer<Sample> inPrecision (const juce::AudioBuffer<float>& buffer)
{
    juce::AudioBuffer<Sample> converted;
    converted.makeCopyOf (buffer);
    return converted;
}

constexpr int pluckedFret = 5;

/** Plucks strings 1 and 6 at the fifth fret and mutes them once they have rung, with noise on the
    pass-through pair, through whatever layout the processor has; checks the pair in every block
    and returns the note-ons that the blocks carried. */
template <typename Sample>
MidiEvents noteOnsOfStringsOneAndSix (Processor& processor, int inputs)
{
    using namespace tonquil::synth;
    // 24000 frames is half a second at 48 kHz.
    constexpr std::int64_t ringing = 24000;
    // 2 × 24000 + 4 × 512 = 50048 frames; stepping by 512 plays 98 blocks, and the last one runs
    // past this length.
    constexpr std::int64_t length = 2 * ringing + 4 * preparedBlockSize;

    const std::vector<Pluck> plucks { { 1, noteAtFret (1, pluckedFret), preparedBlockSize, ringing, 0.5f },
                                      { 6, noteAtFret (6, pluckedFret), preparedBlockSize, ringing, 0.5f } };
    PluckedGuitar guitar (sampleRate, plucks, 1.0e-4f, 5u);
    std::minstd_rand generator (3);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);

    // The output bus is stereo, so the buffer needs at least two channels even when fewer inputs
    // are given.
    juce::AudioBuffer<float> block (std::max (inputs, 2), preparedBlockSize);
    MidiEvents noteOns;

    for (std::int64_t frame = 0; frame < length; frame += preparedBlockSize)
    {
        // Cleared first so that channels written by neither the noise nor the guitar hold silence.
        block.clear();
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < preparedBlockSize; ++i)
                block.setSample (channel, i, noise (generator));
        guitar.render (block.getArrayOfWritePointers(), block.getNumChannels(), preparedBlockSize);

        const auto before = inPrecision<Sample> (block);
        auto buffer = before;
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        // Only the noise pair is compared.
        expectPassThrough (before, buffer, 2);

        for (const auto& event : eventsOf (midi))
            if (event.isNoteOn())
                noteOns.push_back (event);
    }

    return noteOns;
}

// Exactly one matching note-on counts; none at all, or a repeated start for the same pluck, both
// fail.
bool hasNoteOn (const MidiEvents& noteOns, int stringNumber)
{
    return std::count_if (noteOns.begin(), noteOns.end(), [&] (const MidiBytes& event)
    {
        // A match needs both the string's MIDI channel and the note at the plucked fret.
        return event.channel() == midiChannelOfString (stringNumber) && event.note() == tonquil::synth::noteAtFret (stringNumber, pluckedFret);
    }) == 1;
}

/** Input counts that a device or host gives one after another, each with stereo out and followed
    by a prepare, as when ports are disconnected and connected again or another device is picked. */
struct LayoutSequence
{
    const char* name;
    std::vector<int> inputs;
};

void PrintTo (const LayoutSequence& row, std::ostream* os) { *os << row.name; }

class LayoutSequences : public ::testing::TestWithParam<std::tuple<LayoutSequence, juce::AudioProcessor::ProcessingPrecision>>
{
protected:
    template <typename Sample>
    void playEveryPhase()
    {
        const auto& sequence = std::get<0> (GetParam());
        Processor processor;
        // The engine is taken out of dspChain, wrapped and put back, so every compute the
        // processor makes on its chain passes through computes; the raw pointer stays usable while
        // the processor owns the wrapper.
        auto* const computes = new LargestComputeSeen (processor.dspChain.release());
        processor.dspChain.reset (computes);
        processor.setProcessingPrecision (std::get<1> (GetParam()));

        for (const auto inputs : sequence.inputs)
        {
            SCOPED_TRACE (std::to_string (inputs) + " inputs");
            // Stereo out each time, with an adapter expected whenever the host gives fewer than
            // eight inputs.
            const Layout layout { "", inputs, 2, inputs < 8, 2, inputs == 8 };
            applyLayout (processor, layout);
            processor.prepareToPlay (sampleRate, preparedBlockSize);

            // One adapter at most, outside the chain, and the counts of the buses of the moment.
            EXPECT_EQ (processor.channelAdapter != nullptr, layout.adapted);
            // The chain itself must never become an adapter.
            EXPECT_EQ (dynamic_cast<dsp_adapter*> (processor.dspChain.get()), nullptr);
            // The counts are checked on whatever computes the audio: the adapter when there is
            // one, otherwise the chain.
            auto& computed = layout.adapted ? *processor.channelAdapter : *processor.dspChain;
            EXPECT_EQ (computed.getNumInputs(), inputs);
            EXPECT_EQ (computed.getNumOutputs(), 2);

            const auto noteOns = noteOnsOfStringsOneAndSix<Sample> (processor, inputs);
            EXPECT_EQ (hasNoteOn (noteOns, 1), inputs >= 3) << "string 1 arrives on input 3";
            EXPECT_EQ (hasNoteOn (noteOns, 6), inputs >= 8) << "string 6 arrives on input 8";

            constexpr int longBlock = 16384;
            const auto limit = processor.computeFrameLimit();
            // Example: a limit of 4096 gives a block of 8193 frames, more than two computes'
            // worth; with a limit of 16384 or more the block is 16384 frames.
            const auto before = bufferFor<Sample> (layout, limit < longBlock ? 2 * limit + 1 : longBlock);
            auto buffer = before;
            juce::MidiBuffer midi;
            // Reset so that only this block's computes are measured, not those the plucked blocks
            // made.
            computes->largest = 0;
            processor.processBlock (buffer, midi);
            expectPassThrough (before, buffer, 2);
            EXPECT_LE (computes->largest, limit);
        }
    }
};

TEST_P (LayoutSequences, followTheBusesAtEveryPrepare)
{
    // The buffer's sample type must match the precision that playEveryPhase sets on the processor.
    if (std::get<1> (GetParam()) == juce::AudioProcessor::doublePrecision)
        playEveryPhase<double>();
    else
        playEveryPhase<float>();
}

// Five device sequences in both precisions make ten cases.
INSTANTIATE_TEST_SUITE_P (
    DevicesAndPorts, LayoutSequences,
    ::testing::Combine (::testing::Values (LayoutSequence { "a stereo device between eight-input ones", { 8, 2, 8 } },
                                           LayoutSequence { "the eight-input device picked after a stereo default", { 2, 8 } },
                                           LayoutSequence { "the last port disconnected and connected back", { 8, 7, 8 } },
                                           LayoutSequence { "fewer and fewer inputs, then all of them", { 8, 3, 2, 8 } },
                                           LayoutSequence { "the stereo device twice", { 2, 2 } }),
                        ::testing::Values (juce::AudioProcessor::singlePrecision, juce::AudioProcessor::doublePrecision)));

TEST (BlockFunction, restoresTheFloatingPointModeItFoundAfterFlushingDenormals)
{
    Processor processor;
    processor.prepareToPlay (sampleRate, preparedBlockSize);
    auto buffer = bufferFor<float> (plugin, preparedBlockSize);
    juce::MidiBuffer midi;

    // Turns flush-to-zero off so the test can see whether the block leaves it switched on.
    juce::FloatVectorOperations::disableDenormalisedNumberSupport (false);
    ASSERT_FALSE (juce::FloatVectorOperations::areDenormalsDisabled());

    processor.processBlock (buffer, midi);

    EXPECT_FALSE (juce::FloatVectorOperations::areDenormalsDisabled());
}

TEST (EmptyBlock, stillConvertsTheZonesLastValues)
{
    Processor processor;
    processor.prepareToPlay (sampleRate, preparedBlockSize);
    // Sets string 1's Amplitude zone by hand, since an empty block gives the analysis nothing to
    // measure.
    tonquil::test::zoneOf (processor, analysisPath (1, "Amplitude")) = 0.05f;

    juce::AudioBuffer<float> empty (8, 0);
    juce::MidiBuffer midi;
    // A block of zero frames over eight channels must still convert the zones' values.
    processor.processBlock (empty, midi);

    EXPECT_EQ (processor.stringVelocity[0], 63.5f);
}

TEST (DoubleBlock, withoutConverterSkipsTheEngineButConverts)
{
    Processor processor;
    processor.prepareToPlay (sampleRate, preparedBlockSize);
    tonquil::test::zoneOf (processor, analysisPath (1, "Amplitude")) = 0.05f;

    // A double buffer handed to a processor left in single precision.
    const auto before = bufferFor<double> (plugin, preparedBlockSize);
    auto buffer = before;
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    // Every channel is compared, since the engine does not run on this block.
    expectPassThrough (before, buffer, buffer.getNumChannels());
    EXPECT_EQ (processor.stringVelocity[0], 63.5f);
    // The chain is still the bare mydsp, so nothing was wrapped around it for the double block.
    EXPECT_NE (dynamic_cast<mydsp*> (processor.dspChain.get()), nullptr);
}
}
