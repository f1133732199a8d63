/*
 * Tests how the processor turns each string's analysis zones into MIDI messages, one block at a
 * time, with no audio involved. Each test builds a ConversionHarness and walks one string through
 * earlier blocks to reach a state. It then plays one block and either compares the exact message
 * list or reads the processor's per-string arrays, which are indexed from 0 for string 1. The rows
 * pin down the rules being checked: velocity is level times 127 over sensitivity, controller 7
 * follows only moves of more than 2, and one semitone of bend is 8192/48 wheel units around the
 * centre 8192. String 1 sends on channel 7, string 5 on channel 3 and string 6 on channel 2.
 */
#include "tests/processor/ConversionHarness.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace
{
// Strings are numbered from 1 to 6, as the harness loops expect, and every processor array index
// is the string number minus one.
constexpr int string1 = 1;
constexpr int string5 = 5;
constexpr int string6 = 6;
// At the default sensitivity of 127 this level is velocity 100 unchanged, so expected note-ons and
// controller 7 values carry 100.
constexpr float loud = 100.0f;
// Infinity and NaN go into the frequency and coherence zones to show that non-finite estimates
// neither start nor end a note.
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

/** A string played through blocks; only the last block's messages are checked. */
struct BlockCase
{
    const char* name;
    int string;
    // These zone settings are applied once, before any block, so they hold for every block of the
    // row.
    ZoneSettings controls;
    // These blocks are played first to bring the string into the row's starting state, and their
    // messages are thrown away.
    std::vector<StringAnalysis> earlier;
    StringAnalysis block;
    MidiEvents expected;
};

// Gives each parameterised row its own name in googletest's output instead of a byte dump.
void PrintTo (const BlockCase& row, std::ostream* os) { *os << row.name; }

class ConversionBlocks : public ::testing::TestWithParam<BlockCase>
{
};

TEST_P (ConversionBlocks, sendExactlyTheseMessages)
{
    const auto& row = GetParam();
    ConversionHarness harness;
    harness.apply (row.controls);
    harness.playAll (row.string, row.earlier);

    // Only the last block's messages count, so an empty expected list means the block must send
    // nothing at all, not even a controller.
    EXPECT_EQ (harness.play (row.string, row.block), row.expected);
}

// One block whose envelopes are apart arms string 1 without a note. The sounding path adds a
// coherent 440 Hz block at velocity 100, which starts note 69 on channel 7.
const std::vector<StringAnalysis> armed { moving() };
const std::vector<StringAnalysis> sounding { moving(), coherent (440.0f, loud) };

// Worked numbers for the rows: 0.05 × 127 / 0.1 = 63.5, which the note-on rounds to 64 and the
// controllers carry as 63. 428 Hz lies about 0.48 semitones below note 69, so it becomes note 68
// plus 0.52, and 8192 + 0.52 × 8192/48 ≈ 8280. A rise from 63.5 to 65.5 is exactly 2, so it sends
// nothing, while 66.0 is 2.5 and sends controller 7.
INSTANTIATE_TEST_SUITE_P (
    Rows, ConversionBlocks,
    ::testing::Values (
        BlockCase { "coherence 0.98 as a float lies above the start threshold",
                    string1, {}, armed, { loud, 440.0f, 0.98f }, { noteOn (7, 69, 100), volume (7, 100) } },
        BlockCase { "coherence 0.78 as a float lies below the release threshold",
                    string1, {}, sounding, { 0.0f, 440.0f, 0.78f }, { noteEnd (7, 69) } },
        BlockCase { "a velocity equal to the low velocity cut starts nothing",
                    string1, { { lowVelocityCutPath, 63.5f } }, armed, coherent (440.0f, 63.5f), {} },
        BlockCase { "an armed string starts once a coherent block is above the cut",
                    string1, { { lowVelocityCutPath, 63.5f } }, { moving(), coherent (440.0f, 63.5f) },
                    coherent (440.0f, 64.0f), { noteOn (7, 69, 64), volume (7, 64) } },
        BlockCase { "level 0.05 at sensitivity 0.1 is velocity 63.5: note-on 64, controllers 63",
                    string1, { { pressurePath, 1.0f }, { brightnessPath, 1.0f } }, armed,
                    { 0.05f, 440.0f, 0.99f, 0.1f, 0.1f, 0.1f },
                    { noteOn (7, 69, 64), volume (7, 63), pressure (7, 63), brightness (7, 63) } },
        BlockCase { "a velocity rise of exactly 2 sends no controller 7",
                    string1, {}, { moving(), coherent (440.0f, 63.5f) }, coherent (440.0f, 65.5f), {} },
        BlockCase { "a velocity fall of exactly 2 sends no controller 7",
                    string1, {}, { moving(), coherent (440.0f, 63.5f) }, coherent (440.0f, 61.5f), {} },
        BlockCase { "a velocity rise of 2.5 sends controller 7",
                    string1, {}, { moving(), coherent (440.0f, 63.5f) }, coherent (440.0f, 66.0f), { volume (7, 66) } },
        BlockCase { "a velocity fall of 2.5 sends controller 7",
                    string1, {}, { moving(), coherent (440.0f, 63.5f) }, coherent (440.0f, 61.0f), { volume (7, 61) } },
        BlockCase { "pressure and brightness follow controller 7 when switched on",
                    string1, { { pressurePath, 1.0f }, { brightnessPath, 1.0f } }, armed, coherent (440.0f, loud),
                    { noteOn (7, 69, 100), volume (7, 100), pressure (7, 100), brightness (7, 100) } },
        BlockCase { "a pressure switch at 0.7 sends no channel pressure",
                    string1, { { pressurePath, 0.7f }, { brightnessPath, 1.0f } }, armed, coherent (440.0f, loud),
                    { noteOn (7, 69, 100), volume (7, 100), brightness (7, 100) } },
        BlockCase { "a new note within 2 of the volume last sent sends no controller",
                    string1, {}, { moving(), coherent (440.0f, loud), moving() }, coherent (660.0f, 101.0f),
                    { noteOn (7, 76, 101) } },
        BlockCase { "428 Hz starts note 68 bent up by 0.52",
                    string1, {}, armed, coherent (428.0f, loud), { noteOn (7, 68, 100), volume (7, 100), pitchWheel (7, 8280) } },
        BlockCase { "452 Hz starts note 69 bent up by 0.47",
                    string1, {}, armed, coherent (452.0f, loud), { noteOn (7, 69, 100), volume (7, 100), pitchWheel (7, 8271) } },
        BlockCase { "string 1 at 245.5 Hz starts note 59 bent down by 0.10",
                    string1, {}, armed, coherent (245.5f, loud), { noteOn (7, 59, 100), volume (7, 100), pitchWheel (7, 8174) } },
        BlockCase { "string 1 at 1199 Hz starts note 86",
                    string1, {}, armed, coherent (1199.0f, loud), { noteOn (7, 86, 100), volume (7, 100), pitchWheel (7, 8252) } },
        BlockCase { "string 6 at 59.5 Hz starts note 34 on channel 2",
                    string6, {}, armed, coherent (59.5f, loud), { noteOn (2, 34, 100), volume (2, 100), pitchWheel (2, 8253) } },
        BlockCase { "a later pitch change of a sounding note moves only the wheel",
                    string1, {}, sounding, coherent (466.16f, loud), { pitchWheel (7, 8362) } },
        BlockCase { "a level of 0 at sensitivity 0 is not a number and starts nothing",
                    string1, {}, armed, { 0.0f, 440.0f, 0.99f, 0.1f, 0.1f, 0.0f }, {} },
        BlockCase { "a level not a number sends no controller to a sounding note",
                    string1, {}, sounding, { 0.0f, 440.0f, 0.99f, 0.1f, 0.1f, 0.0f }, {} },
        BlockCase { "a positive level at sensitivity 0 is limited to velocity 127",
                    string1, {}, armed, { 0.5f, 440.0f, 0.99f, 0.1f, 0.1f, 0.0f }, { noteOn (7, 69, 127), volume (7, 127) } },
        BlockCase { "an infinite frequency lies outside every window",
                    string1, {}, armed, coherent (infinity, loud), {} },
        BlockCase { "a frequency not a number lies outside every window",
                    string1, {}, armed, coherent (notANumber, loud), {} },
        BlockCase { "a coherence not a number keeps a sounding note",
                    string1, {}, sounding, { loud, 440.0f, notANumber }, {} },
        BlockCase { "after a release with agreeing envelopes a coherent block starts nothing",
                    string1, {}, { moving(), coherent (440.0f, loud), still() }, coherent (440.0f, loud), {} },
        BlockCase { "after a release with moving envelopes the next coherent block starts a note",
                    string1, {}, { moving(), coherent (440.0f, loud), moving() }, coherent (660.0f, loud), { noteOn (7, 76, 100) } }));

/** Frequency windows are exclusive: the bounds themselves start nothing. */
struct WindowCase
{
    int string;
    float frequency;
    int note;   // 0: no note-on
};

void PrintTo (const WindowCase& row, std::ostream* os)
{
    *os << "string " << row.string << " at " << row.frequency << " Hz";
}

class FrequencyWindows : public ::testing::TestWithParam<WindowCase>
{
};

TEST_P (FrequencyWindows, startTheNoteOnlyInsideTheBounds)
{
    const auto& row = GetParam();
    ConversionHarness harness;
    // One block whose envelopes are apart arms the string, so the coherent block that follows
    // would start a note if its frequency fell inside the window.
    harness.play (row.string, moving());

    MidiEvents noteOns;
    // Only note-ons are kept, because the volume and pitch-wheel messages that follow a start do
    // not depend on the window.
    for (const auto& event : harness.play (row.string, coherent (row.frequency, loud)))
        if (event.isNoteOn())
            noteOns.push_back (event);

    // Turns the 1-based string number into the processor's array index.
    const auto i = static_cast<size_t> (row.string - 1);

    if (row.note == 0)
    {
        EXPECT_TRUE (noteOns.empty());
        // A frequency outside the window must not use up the arming; the string has to stay ready
        // for a later block inside the window.
        EXPECT_TRUE (harness.processor.noteArmed[i]) << "an armed string stays armed outside its window";
    }
    else
    {
        // The velocity is 100 because loud is used at the default sensitivity.
        EXPECT_EQ (noteOns, MidiEvents { noteOn (midiChannelOfString (row.string), row.note, 100) });
    }
}

// For each string the rows take both bounds, which start nothing, and half a hertz inside each
// one. For string 6, 59 and 300 Hz are refused, while 59.5 Hz gives note 34 and 299.5 Hz gives
// note 62.
INSTANTIATE_TEST_SUITE_P (
    Bounds, FrequencyWindows,
    ::testing::Values (WindowCase { 6, 59.0f, 0 }, WindowCase { 6, 59.5f, 34 }, WindowCase { 6, 299.5f, 62 }, WindowCase { 6, 300.0f, 0 },
                       WindowCase { 5, 81.0f, 0 }, WindowCase { 5, 81.5f, 40 }, WindowCase { 5, 399.5f, 67 }, WindowCase { 5, 400.0f, 0 },
                       WindowCase { 4, 109.0f, 0 }, WindowCase { 4, 109.5f, 45 }, WindowCase { 4, 524.5f, 72 }, WindowCase { 4, 525.0f, 0 },
                       WindowCase { 3, 145.0f, 0 }, WindowCase { 3, 145.5f, 50 }, WindowCase { 3, 699.5f, 77 }, WindowCase { 3, 700.0f, 0 },
                       WindowCase { 2, 194.0f, 0 }, WindowCase { 2, 194.5f, 55 }, WindowCase { 2, 884.5f, 81 }, WindowCase { 2, 885.0f, 0 },
                       WindowCase { 1, 245.0f, 0 }, WindowCase { 1, 245.5f, 59 }, WindowCase { 1, 1199.5f, 86 }, WindowCase { 1, 1200.0f, 0 }));

/** A string's state, as (armed, released). */
enum class StringState
{
    idle,
    armed,
    sounding
};

struct TransitionCase
{
    const char* name;
    StringState from;
    StringAnalysis block;
    StringState to;
    MidiEvents expected;
};

void PrintTo (const TransitionCase& row, std::ostream* os) { *os << row.name; }

// Returns the blocks that bring a fresh string 1 into the given state. Idle needs none, because
// the harness starts every string undecided.
std::vector<StringAnalysis> blocksReaching (StringState state)
{
    switch (state)
    {
        case StringState::armed: return armed;
        case StringState::sounding: return sounding;
        case StringState::idle: break;
    }
    return {};
}

// A false noteReleased means a note sounds, whatever noteArmed holds. Otherwise noteArmed tells
// armed from idle. The combination armed-while-sounding fails the check instead of being mapped to
// a state.
StringState stateOf (const FaustPlugInAudioProcessor& processor, size_t i)
{
    EXPECT_FALSE (processor.noteArmed[i] && ! processor.noteReleased[i]) << "armed while a note sounds";

    if (! processor.noteReleased[i])
        return StringState::sounding;

    return processor.noteArmed[i] ? StringState::armed : StringState::idle;
}

class StringStates : public ::testing::TestWithParam<TransitionCase>
{
};

TEST_P (StringStates, moveOnAsTheBlockDecides)
{
    const auto& row = GetParam();
    ConversionHarness harness;
    harness.playAll (string1, blocksReaching (row.from));
    // Stops the row when the setup blocks miss the starting state, so a broken arming path is not
    // reported as a wrong transition.
    ASSERT_EQ (stateOf (harness.processor, 0), row.from);

    EXPECT_EQ (harness.play (string1, row.block), row.expected);
    EXPECT_EQ (stateOf (harness.processor, 0), row.to);
}

INSTANTIATE_TEST_SUITE_P (
    Transitions, StringStates,
    ::testing::Values (
        TransitionCase { "idle, moving envelopes: armed", StringState::idle, moving(), StringState::armed, {} },
        TransitionCase { "idle, still envelopes: idle", StringState::idle, still(), StringState::idle, {} },
        TransitionCase { "idle, coherent: idle", StringState::idle, coherent (440.0f, loud), StringState::idle, {} },
        TransitionCase { "armed, moving envelopes: armed", StringState::armed, moving(), StringState::armed, {} },
        TransitionCase { "armed, still envelopes: armed", StringState::armed, still(), StringState::armed, {} },
        TransitionCase { "armed, coherent above the cut: sounding", StringState::armed, coherent (440.0f, loud),
                         StringState::sounding, { noteOn (7, 69, 100), volume (7, 100) } },
        TransitionCase { "armed, coherent not above the cut: armed", StringState::armed, coherent (440.0f, 10.0f),
                         StringState::armed, {} },
        TransitionCase { "sounding, moving envelopes: armed", StringState::sounding, moving(), StringState::armed, { noteEnd (7, 69) } },
        TransitionCase { "sounding, still envelopes: idle", StringState::sounding, still(), StringState::idle, { noteEnd (7, 69) } },
        TransitionCase { "sounding, coherent: sounding", StringState::sounding, coherent (440.0f, loud), StringState::sounding, {} },
        TransitionCase { "idle, undecided: idle", StringState::idle, undecided(), StringState::idle, {} },
        TransitionCase { "armed, undecided: armed", StringState::armed, undecided(), StringState::armed, {} },
        TransitionCase { "sounding, undecided: sounding", StringState::sounding, undecided(), StringState::sounding, {} }));

/** The pitch-wheel threshold for a velocity: a move of exactly the threshold is not sent. */
struct ThresholdCase
{
    const char* name;
    StringAnalysis block;
    int threshold;
};

void PrintTo (const ThresholdCase& row, std::ostream* os) { *os << row.name; }

class PitchWheelThresholds : public ::testing::TestWithParam<ThresholdCase>
{
};

TEST_P (PitchWheelThresholds, sendOnlyMovesBeyondTheThreshold)
{
    const auto& row = GetParam();
    ConversionHarness harness;
    harness.playAll (string1, sounding);
    harness.play (string1, row.block);
    // The wheel value this block computes. Each replay of the same block computes it again, so
    // between calls only lastPitchWheelSent changes.
    const std::int32_t wheel = harness.processor.pitchWheelValue[0];

    const auto wheelsSentFromLast = [&] (int lastSent)
    {
        // Writing lastPitchWheelSent directly places the last sent value at any distance from the
        // wheel, with no earlier block needed to send it.
        harness.processor.lastPitchWheelSent[0] = lastSent;
        MidiEvents wheels;
        for (const auto& event : harness.play (string1, row.block))
            if (event.isPitchWheel())
                wheels.push_back (event);
        return wheels;
    };

    // A distance equal to the threshold, on either side, sends nothing; one unit more sends the
    // unchanged wheel value on channel 7.
    EXPECT_EQ (wheelsSentFromLast (wheel - row.threshold), MidiEvents {});
    EXPECT_EQ (wheelsSentFromLast (wheel + row.threshold), MidiEvents {});
    EXPECT_EQ (wheelsSentFromLast (wheel - row.threshold - 1), MidiEvents { pitchWheel (7, wheel) });
    EXPECT_EQ (wheelsSentFromLast (wheel + row.threshold + 1), MidiEvents { pitchWheel (7, wheel) });
}

// The rows mark the bands. A velocity up to 3 needs a move of more than 150, up to 10 more than
// 70, up to 40 more than 20, and above 40 more than 10. A NaN velocity, made by level 0 at
// sensitivity 0, also uses 10.
INSTANTIATE_TEST_SUITE_P (
    Velocities, PitchWheelThresholds,
    ::testing::Values (ThresholdCase { "velocity 3", coherent (440.0f, 3.0f), 150 },
                       ThresholdCase { "velocity 3.5", coherent (440.0f, 3.5f), 70 },
                       ThresholdCase { "velocity 10", coherent (440.0f, 10.0f), 70 },
                       ThresholdCase { "velocity 10.5", coherent (440.0f, 10.5f), 20 },
                       ThresholdCase { "velocity 40", coherent (440.0f, 40.0f), 20 },
                       ThresholdCase { "velocity 40.5", coherent (440.0f, 40.5f), 10 },
                       ThresholdCase { "velocity not a number", { 0.0f, 440.0f, 0.99f, 0.1f, 0.1f, 0.0f }, 10 }));

TEST (MidiConversion, putsStringsInOrderSixToOneAfterTheIncomingEventsAtPositionZero)
{
    ConversionHarness harness;
    // A block whose envelopes are apart arms strings 5 and 6. The set calls then write coherent
    // zones without converting, so one convert call starts both notes.
    harness.play (string5, moving());
    harness.play (string6, moving());
    harness.set (string5, coherent (220.0f, loud));
    harness.set (string6, coherent (110.0f, loud));

    juce::MidiBuffer incoming;
    // The incoming events use channel 16, apart from the strings' channels, and sit at positions 0
    // and 10.
    incoming.addEvent (juce::MidiMessage::controllerEvent (16, 1, 5), 0);
    incoming.addEvent (juce::MidiMessage::noteOn (16, 60, juce::uint8 { 90 }), 10);

    auto laterIncoming = noteOn (16, 60, 90);
    laterIncoming.samplePosition = 10;

    // Expected order: the incoming event at 0, then string 6 on channel 2, then string 5 on
    // channel 3, then the incoming note-on at 10, because every generated message goes in at
    // position 0.
    EXPECT_EQ (harness.convert (incoming),
               (MidiEvents { controller (16, 1, 5),
                             noteOn (2, 45, 100), volume (2, 100),
                             noteOn (3, 57, 100), volume (3, 100),
                             laterIncoming }));
}

TEST (MidiConversion, followsAGlideWithTheWheelAlone)
{
    ConversionHarness harness;
    harness.play (string6, moving());
    // 110 Hz is exactly note 45, so the wheel stays at the centre 8192. It matches the last value
    // sent, and the start carries no pitch-wheel message.
    ASSERT_EQ (harness.play (string6, coherent (110.0f, loud)), (MidiEvents { noteOn (2, 45, 100), volume (2, 100) }));

    constexpr int steps = 100;
    int previous = 8192;

    for (int step = 1; step <= steps; ++step)
    {
        // Geometric steps from 110 to 130.8 Hz span about three semitones, in equal pitch
        // intervals. Many steps stay within the wheel threshold and send nothing.
        const auto frequency = static_cast<float> (110.0 * std::pow (130.8 / 110.0, step / double { steps }));

        for (const auto& event : harness.play (string6, coherent (frequency, loud)))
        {
            // Any message other than a pitch wheel on channel 2, such as a new note or a
            // controller, fails the glide.
            ASSERT_TRUE (event.isPitchWheel() && event.channel() == 2) << "at " << frequency << " Hz";
            EXPECT_GT (event.pitchWheelValue(), previous);
            previous = event.pitchWheelValue();
        }
    }

    // The note stays 45 throughout. 8192 + 3 × 8192/48 = 8704, and the last value sent may lag the
    // computed 8703 by up to the threshold of 10 for velocity 100, hence the tolerance.
    EXPECT_EQ (harness.processor.currentNote[5], 45);
    EXPECT_EQ (harness.processor.pitchWheelValue[5], 8703);
    EXPECT_NEAR (previous, 8192 + 3 * 8192 / 48, 10);
}

TEST (MidiConversion, computesTheBendOfAnIdleStringFromNoteZeroWithoutSendingIt)
{
    ConversionHarness harness;
    // A coherent block on a string that was never armed starts nothing, yet the bend is still
    // computed.
    EXPECT_TRUE (harness.play (string1, coherent (440.0f, loud)).empty());

    EXPECT_EQ (harness.processor.bendSemitones[0], 69.0f);
    // With no note sounding, the bend is taken from note 0: 69 × 8192/48 = 11776, so the expected
    // value is 19968. lastPitchWheelSent keeps its start value of 8192 because nothing is sent.
    EXPECT_EQ (harness.processor.pitchWheelValue[0], 8192 + 69 * 8192 / 48);
    EXPECT_EQ (harness.processor.lastPitchWheelSent[0], 8192);
}

TEST (MidiConversion, keepsAVelocityThatIsNotANumber)
{
    ConversionHarness harness;
    // Level 0 over sensitivity 0 makes the velocity 0/0, which is NaN.
    harness.play (string1, { 0.0f, 440.0f, 0.99f, 0.1f, 0.1f, 0.0f });

    EXPECT_TRUE (std::isnan (harness.processor.stringVelocity[0].load()));
}

TEST (MidiConversion, limitsTheVelocityTo127AndLeavesItUnboundedBelow)
{
    ConversionHarness harness;
    // Coherence 0.5 starts no note, but the velocity is still stored. 200 × 127 / 127 = 200 is
    // capped at 127, while string 5 gets 3 × 127 / −1 = −381, which is kept with no lower limit.
    harness.play (string1, { 200.0f, 0.0f, 0.5f });
    harness.play (string5, { 3.0f, 0.0f, 0.5f, 0.0f, 0.0f, -1.0f });

    EXPECT_EQ (harness.processor.stringVelocity[0], 127.0f);
    EXPECT_EQ (harness.processor.stringVelocity[4], -381.0f);
}
}
