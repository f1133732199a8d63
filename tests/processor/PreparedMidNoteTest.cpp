// Hosts prepare the processor again while strings ring: on every buffer-size change, on a new
// sample rate, when they switch the plug-in off and on, and the standalone program at each device
// restart. The prepare empties every string's analysis and restarts its levels; none of that may
// end a ringing note or strike it again.

#include "processor/FaustPlugInAudioProcessor.h"

#include "dsp/PitchTracker.h"
#include "dsp/StringSetup.h"
#include "tests/support/MidiBytes.h"
#include "tools/synth/PluckedGuitar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace tonquil::synth;

constexpr int fret = 5;
constexpr double strumStart = 0.1;
constexpr double strumSpacing = 0.01;   // from string 6 up to string 1, as a strum
constexpr double preparedAgain = 0.6;
constexpr double mutedAfterReturn = 0.5;
constexpr double heardAfterMute = 0.3;
constexpr float noiseRms = 1.0e-4f;

/** How the host prepares the processor again mid-note, and what the hand does meanwhile. */
struct Reactivation
{
    const char* name;
    double rateBefore;
    int blockBefore;
    double rateAfter;
    int blockAfter;
    /** Audio that went by while the host had the processor inactive. */
    double inactiveSeconds;
    /** The hand mutes every string halfway through that time. */
    bool mutedWhileInactive;
};

void PrintTo (const Reactivation& row, std::ostream* stream) { *stream << row.name; }

struct Heard
{
    MidiBytes message;
    double seconds;   // when the block that carried it started
};

/** When the hand mutes the strings: halfway through the inactive time, or a while after the
    return. The host prepares again with the first block that ends after preparedAgain. */
double muteOf (const Reactivation& row)
{
    return preparedAgain + (row.mutedWhileInactive ? row.inactiveSeconds / 2 : row.inactiveSeconds + mutedAfterReturn);
}

double strumOf (int stringNumber) { return strumStart + (kNumStrings - stringNumber) * strumSpacing; }

/** How long the string's analysis takes to refill after a prepare at that rate. */
double refillSeconds (int stringNumber, double rate)
{
    const auto decimation = tonquil::kStringSetups[static_cast<std::size_t> (stringNumber - 1)].decimation;
    return tonquil::PitchTracker::refillLength * decimation / rate;
}

/** The strum as the interface delivers it at that rate, from the given moment on. */
PluckedGuitar guitarFrom (double rate, double seconds, double muteSeconds)
{
    const auto frameAt = [rate] (double time) { return static_cast<std::int64_t> (time * rate); };
    std::vector<Pluck> plucks;

    for (int s = kNumStrings; s >= 1; --s)
        plucks.push_back ({ s, noteAtFret (s, fret), frameAt (strumOf (s)), frameAt (muteSeconds) - frameAt (strumOf (s)), 0.5f });

    PluckedGuitar guitar (rate, plucks, noiseRms, 7u);
    juce::AudioBuffer<float> passing (PluckedGuitar::kNumChannels, 1024);

    for (auto left = frameAt (seconds); left > 0; left -= passing.getNumSamples())
        guitar.render (passing.getArrayOfWritePointers(), passing.getNumChannels(),
                       static_cast<int> (std::min<std::int64_t> (left, passing.getNumSamples())));

    return guitar;
}

/** Plays the guitar into the processor in whole blocks from one moment on, until a block ends at
    or after another; keeps every message with the moment its block starts and returns the moment
    the last block ends. */
double play (FaustPlugInAudioProcessor& processor, double rate, int blockSize, double from, double until,
             std::vector<Heard>& heard, double muteSeconds)
{
    auto guitar = guitarFrom (rate, from, muteSeconds);
    juce::AudioBuffer<float> block (PluckedGuitar::kNumChannels, blockSize);
    const auto frames = static_cast<std::int64_t> ((until - from) * rate);
    std::int64_t frame = 0;

    for (; frame < frames; frame += blockSize)
    {
        block.clear();
        guitar.render (block.getArrayOfWritePointers(), block.getNumChannels(), blockSize);
        juce::MidiBuffer midi;
        processor.processBlock (block, midi);

        for (auto& message : eventsOf (midi))
            heard.push_back ({ message, from + static_cast<double> (frame) / rate });
    }

    return from + static_cast<double> (frame) / rate;
}

/** The strum, through the processor before the host prepares it again and after it returns. */
struct Played
{
    std::vector<Heard> heard;
    double prepared;
    double returned;
};

Played strumThroughReactivation (const Reactivation& row)
{
    FaustPlugInAudioProcessor processor;
    Played played;
    const auto mute = muteOf (row);

    processor.prepareToPlay (row.rateBefore, row.blockBefore);
    played.prepared = play (processor, row.rateBefore, row.blockBefore, 0.0, preparedAgain, played.heard, mute);
    played.returned = played.prepared + row.inactiveSeconds;
    processor.releaseResources();
    processor.prepareToPlay (row.rateAfter, row.blockAfter);
    play (processor, row.rateAfter, row.blockAfter, played.returned,
          std::max (mute, played.returned) + heardAfterMute, played.heard, mute);

    return played;
}

class PreparedMidNote : public ::testing::TestWithParam<Reactivation>
{
};

TEST_P (PreparedMidNote, leavesEachNoteToItsStringAndEndsItOnceMuted)
{
    const auto& row = GetParam();
    const auto played = strumThroughReactivation (row);
    const auto blockAfter = row.blockAfter / row.rateAfter;

    for (int s = 1; s <= kNumStrings; ++s)
    {
        SCOPED_TRACE ("string " + std::to_string (s));
        const auto refilled = played.returned + refillSeconds (s, row.rateAfter);
        for (const auto& event : played.heard)
            EXPECT_FALSE (event.message.channel() == midiChannelOfString (s) && event.seconds >= played.returned
                          && event.seconds < refilled)
                << "a message while the string's analysis refills, at " << event.seconds << " s";

        const auto [starts, ends] = notesOnChannel (played.heard, midiChannelOfString (s));
        ASSERT_EQ (starts.size(), 1u);
        EXPECT_EQ (starts[0].message.note(), noteAtFret (s, fret));
        EXPECT_LT (starts[0].seconds, played.prepared);

        ASSERT_EQ (ends.size(), 1u);
        EXPECT_EQ (ends[0].message.note(), noteAtFret (s, fret));

        if (row.mutedWhileInactive)
        {
            // The first block whose analysis has refilled ends it.
            EXPECT_LE (ends[0].seconds, refilled + blockAfter);
        }
        else
        {
            EXPECT_GE (ends[0].seconds, muteOf (row) - blockAfter);
            EXPECT_LT (ends[0].seconds, muteOf (row) + 0.1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P (
    HostReactivations, PreparedMidNote,
    ::testing::Values (Reactivation { "SameRateOtherBlockSize", 48000.0, 512, 48000.0, 256, 0.0, false },
                       Reactivation { "OtherRate", 48000.0, 256, 44100.0, 441, 0.0, false },
                       Reactivation { "InactiveFor50ms", 48000.0, 256, 48000.0, 256, 0.05, false },
                       Reactivation { "MutedWhileInactiveFor200ms", 48000.0, 256, 48000.0, 256, 0.2, true }),
    [] (const auto& info) { return std::string (info.param.name); });
}
