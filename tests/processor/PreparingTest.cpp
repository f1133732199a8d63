/*
 * Checks what prepareToPlay does to a FaustPlugInAudioProcessor: the latency it reports from its
 * engine's metadata, the sample rate handed to the engine, the conversion state and parameter map
 * it must keep across repeated prepares, and the output level meter. The latency tests wrap the
 * processor's own engine in DeclaringEngine, so the metadata the processor reads is one chosen key
 * and value while audio work still goes to the wrapped engine. Each test builds its own processor
 * or ConversionHarness, so tests share no state.
 */
#include "processor/FaustPlugInAudioProcessor.h"

#include "kit/MagicLevelSource.h"
#include "tests/processor/ConversionHarness.h"

#include <faust/gui/meta.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace
{
using Processor = FaustPlugInAudioProcessor;

constexpr int preparedBlockSize = 512;
constexpr double sampleRate = 48000.0;

/** A latency the host last heard, which an engine declaring none leaves as it is. */
constexpr int unchanged = 7;

/** The working engine, declaring one metadata entry as an engine with a latency would. */
class DeclaringEngine final : public decorator_dsp
{
public:
    // decorator_dsp takes the released engine, so after the swap the processor's chain owns the
    // wrapper and the wrapper owns the original engine.
    DeclaringEngine (::dsp* workingEngine, const char* keyToDeclare, const char* valueToDeclare)
        : decorator_dsp (workingEngine), key (keyToDeclare), value (valueToDeclare)
    {
    }

    // Overrides the decorator's forwarding, so the wrapped engine's own metadata is hidden and
    // only this one entry is declared.
    void metadata (Meta* meta) override { meta->declare (key, value); }

private:
    // Not owned; the pointers come from the string literals in the LatencyCase rows, which live
    // for the whole run.
    const char* key;
    const char* value;
};

struct LatencyCase
{
    const char* key;
    const char* value;
    double sampleRate;
    int latency;
};

// Lets GoogleTest name a failing row by its declaration and rate.
void PrintTo (const LatencyCase& row, std::ostream* os)
{
    *os << row.key << " = " << row.value << " at " << row.sampleRate << " Hz";
}

class DeclaredLatency : public ::testing::TestWithParam<LatencyCase>
{
};

TEST_P (DeclaredLatency, becomesTheReportedLatencyWhenAboveZero)
{
    const auto& row = GetParam();
    Processor processor;
    // A nonzero starting latency shows whether prepare overwrote it: rows that should be ignored
    // expect this value back.
    processor.setLatencySamples (unchanged);
    processor.dspChain = std::make_unique<DeclaringEngine> (processor.dspChain.release(), row.key, row.value);

    processor.prepareToPlay (row.sampleRate, preparedBlockSize);

    EXPECT_EQ (processor.getLatencySamples(), row.latency);
}

// The rows show the expected rules: seconds are multiplied by the rate (0.5 at 44100 gives 22050),
// frames and samples are taken as counts and truncated (64.9 gives 64), and zero, negative or
// non-numeric values, or keys differing in case, suffix or length from latency_sec, latency_frames
// and latency_samples, leave the latency as it was.
INSTANTIATE_TEST_SUITE_P (
    Declarations, DeclaredLatency,
    ::testing::Values (LatencyCase { "latency_sec", "0.5", 44100.0, 22050 },
                       LatencyCase { "latency_sec", "0.01", 44100.0, 440 },
                       LatencyCase { "latency_frames", "64.9", 44100.0, 64 },
                       LatencyCase { "latency_samples", "128", 48000.0, 128 },
                       LatencyCase { "latency_frames", "0", 44100.0, unchanged },
                       LatencyCase { "latency_frames", "-3", 44100.0, unchanged },
                       LatencyCase { "latency_frames", "many", 44100.0, unchanged },
                       LatencyCase { "latency_sec", "-0.5", 44100.0, unchanged },
                       LatencyCase { "Latency_Frames", "64", 44100.0, unchanged },
                       LatencyCase { "latency_frames_", "64", 44100.0, unchanged },
                       LatencyCase { "latency", "64", 44100.0, unchanged }));

TEST (DeclaredLatency, isNoneForThisEngine)
{
    Processor processor;
    processor.prepareToPlay (44100.0, preparedBlockSize);

    // Without the wrapper and without a starting latency, prepare leaves the reported latency at
    // 0.
    EXPECT_EQ (processor.getLatencySamples(), 0);
}

TEST (Preparing, truncatesTheSampleRateForTheEngine)
{
    Processor processor;
    processor.prepareToPlay (48000.9, preparedBlockSize);

    // 48000.9 becomes 48000, not 48001, so the engine gets the rate truncated rather than rounded.
    EXPECT_EQ (processor.dspChain->getSampleRate(), 48000);
}

TEST (Preparing, leavesTheConversionStateAlone)
{
    ConversionHarness harness;
    // Leaves string 1 sounding note 69, the MIDI number of 440 Hz, so the test can see whether
    // prepare clears it.
    harness.play (1, moving());
    harness.play (1, coherent (440.0f, 100.0f));

    harness.processor.prepareToPlay (44100.0, preparedBlockSize);

    EXPECT_FALSE (harness.processor.noteReleased[0]);
    EXPECT_EQ (harness.processor.soundingNote[0], 69);
}

class RepeatedPrepares : public ::testing::TestWithParam<int>
{
};

TEST_P (RepeatedPrepares, keepOneMapEntryPerZoneAndConvertFromTheEnginesZones)
{
    constexpr int zones = 76;
    ConversionHarness harness;
    auto& processor = harness.processor;

    // With parameter 2 this prepares once; with 20 it prepares 19 times, alternating 96000 and
    // 44100 Hz with block sizes growing from 512 to 9728 samples, so any entries added per prepare
    // would pile up.
    for (int prepare = 1; prepare < GetParam(); ++prepare)
        processor.prepareToPlay (prepare % 2 == 0 ? 44100.0 : 96000.0, preparedBlockSize * prepare);

    // 76 entries both in the parameter count and in the short-name map shows no path was
    // registered twice.
    EXPECT_EQ (processor.controlMap.getParamsCount(), zones);
    EXPECT_EQ (processor.controlMap.getShortnameMap().size(), static_cast<size_t> (zones));

    // Each path must resolve to the same zone the engine's UI state holds, so conversion reads the
    // engine's live controls.
    for (const auto& [path, zone] : processor.stateUI.getFullpathMap())
        EXPECT_EQ (processor.controlMap.getParamZone (path), zone) << path;

    // After all the prepares, playing must still yield the note-on for note 69 and the volume
    // message.
    harness.play (1, moving());
    EXPECT_EQ (harness.play (1, coherent (440.0f, 100.0f)), (MidiEvents { noteOn (7, 69, 100), volume (7, 100) }));
}

INSTANTIATE_TEST_SUITE_P (Counts, RepeatedPrepares, ::testing::Values (2, 20));

struct LevelCase
{
    double sampleRate;
    int holdSamples;
};

void PrintTo (const LevelCase& row, std::ostream* os) { *os << row.sampleRate << " Hz"; }

class LevelSource : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P (LevelSource, holdsPeaksForHalfASecondOnTheStereoOutput)
{
    Processor processor;
    processor.prepareToPlay (GetParam().sampleRate, preparedBlockSize);

    EXPECT_EQ (processor.outputLevel->getNumChannels(), 2);
    // The hold is half a second of samples: 48000 Hz gives 24000, 44100 Hz gives 22050.
    EXPECT_EQ (processor.outputLevel->getHoldSamples(), GetParam().holdSamples);
}

INSTANTIATE_TEST_SUITE_P (Rates, LevelSource, ::testing::Values (LevelCase { 48000.0, 24000 }, LevelCase { 44100.0, 22050 }));

TEST (LevelSource, isFedBySinglePrecisionBlocksOnly)
{
    Processor processor;
    processor.setProcessingPrecision (juce::AudioProcessor::doublePrecision);
    processor.prepareToPlay (sampleRate, preparedBlockSize);
    juce::MidiBuffer midi;

    // Eight channels, more than the meter's two, with a single nonzero sample on channel 0.
    juce::AudioBuffer<double> doubles (8, preparedBlockSize);
    doubles.clear();
    doubles.setSample (0, 10, 0.5);
    processor.processBlock (doubles, midi);
    // The double block peaks at 0.5 yet the meter still reads 0, so double-precision blocks do not
    // feed it.
    EXPECT_EQ (processor.outputLevel->getMaxValue (0), 0.0f);

    juce::AudioBuffer<float> floats (8, preparedBlockSize);
    floats.clear();
    floats.setSample (0, 10, 0.25f);
    processor.processBlock (floats, midi);
    // The float block's 0.25 peak does reach channel 0 of the meter.
    EXPECT_EQ (processor.outputLevel->getMaxValue (0), 0.25f);
}

}
