// A NaN or infinite sample on one string: the pass-through channels and every other string go
// on exactly as without it and nothing crashes. The string itself recovers on its own: the
// engine restarts its filter and level followers after the block that carried the sample, and
// its pitch tracker finds periods again once the sample has left the tracker's frame, so the
// string's next plucks become notes again without waiting for a prepare.

#include "tests/support/AnalysisPath.h"
#include "tests/support/MidiBytes.h"
#include "tests/validation/HostSignal.h"
#include "tests/validation/HostedProcessor.h"
#include "tests/validation/SampleChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using namespace tonquil::test;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int blocksBefore = 40;
constexpr int blocksAfter = 60;
constexpr int poisonedFrame = 100;

struct NonFiniteValue
{
    const char* name;
    float value;
};

void PrintTo (const NonFiniteValue& value, std::ostream* stream) { *stream << value.name; }

const NonFiniteValue nonFiniteValues[] {
    { "NaN", std::numeric_limits<float>::quiet_NaN() },
    { "PlusInfinity", std::numeric_limits<float>::infinity() },
    { "MinusInfinity", -std::numeric_limits<float>::infinity() },
};

using PoisonCase = std::tuple<NonFiniteValue, int>;

int channelOfString (int stringNumber) { return tonquil::synth::PluckedGuitar::channelOfString (stringNumber); }

/** The messages of a block that are not on one MIDI channel. */
MidiEvents messagesOffChannel (const juce::MidiBuffer& midi, int channel)
{
    auto events = eventsOf (midi);
    std::erase_if (events, [channel] (const MidiBytes& event) { return event.channel() == channel; });
    return events;
}

/** Everything the analysis publishes for a string. */
std::vector<float> analysisOf (HostedProcessor& processor, int stringNumber)
{
    const auto levels = processor.levels (stringNumber);
    return { levels[0], levels[1], levels[2], processor.zone (analysisPath (stringNumber, "freq")),
             processor.zone (analysisPath (stringNumber, "coherence")) };
}

class NonFiniteInput : public ::testing::TestWithParam<PoisonCase>
{
protected:
    /** Plays the same blocks to both processors, the poisoned one receiving the non-finite
        sample in the first block when poison is set, and compares what they give back. */
    void playBoth (int numBlocks, bool poison)
    {
        const auto& [nonFinite, poisonedString] = GetParam();

        for (int n = 0; n < numBlocks; ++n)
        {
            signal.fill (sent);
            juce::AudioBuffer<float> reference (sent);

            if (poison && n == 0)
                sent.setSample (channelOfString (poisonedString), poisonedFrame, nonFinite.value);

            juce::AudioBuffer<float> poisonedBlock (sent);
            poisoned.process (poisonedBlock);
            clean.process (reference);

            for (int channel = 0; channel < HostSignal::passThroughChannels; ++channel)
                ASSERT_TRUE (channelPassedUnchanged (sent, poisonedBlock, channel)) << "channel " << channel + 1;

            const auto unclean = findUncleanSample (poisonedBlock, HostLayout::outputChannels);
            ASSERT_FALSE (unclean.has_value()) << *unclean;

            const auto poisonedChannel = midiChannelOfString (poisonedString);
            recordNoteOns (poisoned.midi(), poisonedChannel, poisonedNoteOns);
            recordNoteOns (clean.midi(), poisonedChannel, cleanNoteOns);

            if (poison && n == 0)
            {
                ASSERT_TRUE (poisonedStringLevelsAreFinite()) << "right after the block that carried the sample";
            }

            ASSERT_EQ (messagesOffChannel (poisoned.midi(), poisonedChannel), messagesOffChannel (clean.midi(), poisonedChannel));

            for (int s = 1; s <= FaustPlugInAudioProcessor::numStrings; ++s)
            {
                if (s != poisonedString)
                {
                    ASSERT_EQ (analysisOf (poisoned, s), analysisOf (clean, s)) << "string " << s;
                }
            }
        }
    }

    bool poisonedStringLevelsAreFinite()
    {
        const auto levels = poisoned.levels (std::get<1> (GetParam()));
        return std::all_of (levels.begin(), levels.end(), [] (float level) { return std::isfinite (level); });
    }

    static void recordNoteOns (const juce::MidiBuffer& midi, int channel, std::vector<int>& notes)
    {
        for (const auto metadata : midi)
            if (const auto message = metadata.getMessage(); message.isNoteOn() && message.getChannel() == channel)
                notes.push_back (message.getNoteNumber());
    }

    std::vector<int> poisonedNoteOns, cleanNoteOns;
    HostedProcessor poisoned { pluginLayout, sampleRate, blockSize };
    HostedProcessor clean { pluginLayout, sampleRate, blockSize };
    HostSignal signal { sampleRate };
    juce::AudioBuffer<float> sent { pluginLayout.bufferChannels(), blockSize };
};

TEST_P (NonFiniteInput, leavesOtherChannelsAndStringsAsWithoutIt)
{
    playBoth (blocksBefore, false);
    playBoth (blocksAfter, true);
}

TEST_P (NonFiniteInput, itsStringPlaysTheSameNotesAgainWithoutAPrepare)
{
    playBoth (blocksBefore, false);
    playBoth (blocksAfter, true);

    poisonedNoteOns.clear();
    cleanNoteOns.clear();
    playBoth (blocksAfter, false);

    ASSERT_FALSE (cleanNoteOns.empty());
    EXPECT_EQ (poisonedNoteOns, cleanNoteOns);
}

std::string caseName (const ::testing::TestParamInfo<PoisonCase>& info)
{
    const auto& [nonFinite, stringNumber] = info.param;
    return std::string (nonFinite.name) + "OnString" + std::to_string (stringNumber);
}

INSTANTIATE_TEST_SUITE_P (EveryString,
                          NonFiniteInput,
                          ::testing::Combine (::testing::ValuesIn (nonFiniteValues), ::testing::Range (1, 7)),
                          caseName);
}
