/*
 * Tests scoreSustain, which scores received notes against a take's plucks and the strings'
 * measured levels, string by string. Every row scores the same two plucks on string 6 against the
 * same synthetic level trace and differs only in the messages received. Each row's messages and
 * expected counts can therefore be read against the plucks alone. A second test checks that adding
 * one SustainScore to another sums the early ends and takes the median over all their levels.
 */
#include "bench/notes/SustainScore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

namespace
{
using namespace tonquil::bench;

// One frame per millisecond, so that frames read as times.
constexpr double kRate = 1000.0;
// String numbers start at 1; scores and levels are indexed by string number minus 1.
constexpr int kString = 6;
constexpr int kOtherString = 5;
constexpr int kLowE = 40;
constexpr int kA = 45;
constexpr int kASharp = 46;

// The low E rings from 0 to 3000 ms, then the A from 4000 ms to 7000 ms.
const std::vector<tonquil::synth::Pluck> kPlucks { { kString, kLowE, 0, 3000, 0.5f }, { kString, kA, 4000, 3000, 0.5f } };

// The string's level after every millisecond: each note peaks at level 1, 10 ms after its pluck,
// then falls 20 dB a second until it is muted; the other string stays silent.
LevelTrace levelsOfThePlucks()
{
    // For the first 10 ms after a pluck the level holds at 1.
    constexpr std::int64_t attackMs = 10;
    // The take runs 100 ms past the A's mute at 7000 ms.
    constexpr std::int64_t takeMs = 7100;
    LevelTrace levels;

    for (std::int64_t ms = 1; ms <= takeMs; ++ms)
    {
        // Zero-initialised, so every string but 6 stays silent, and string 6 is silent between
        // notes.
        LevelTrace::Levels level {};

        for (const auto& pluck : kPlucks)
        {
            // A pluck covers the frames after its start up to and including its mute, so frame
            // 3000 still holds the low E and frame 4000 is silent.
            if (ms > pluck.startFrame && ms <= pluck.startFrame + pluck.lengthFrames)
            {
                const auto sinceAttack = static_cast<double> (std::max<std::int64_t> (ms - pluck.startFrame - attackMs, 0));
                // 10^(-t/1000) in amplitude is -20·t/1000 dB, or 20 dB a second. A note-off at
                // 2010 ms comes 2000 ms after the attack, hence the -40 dB the third row expects.
                level[kString - 1] = static_cast<float> (std::pow (10.0, -sinceAttack / 1000.0));
            }
        }

        levels.add (ms, level);
    }

    return levels;
}

ReceivedNote on (int stringNumber, int note, std::int64_t ms) { return { channelOfString (stringNumber), note, 100, ms }; }
// A note-off is the same message with velocity 0.
ReceivedNote off (int stringNumber, int note, std::int64_t ms) { return { channelOfString (stringNumber), note, 0, ms }; }

struct Counts
{
    // The field order matches the brace-initialised rows below, starting with played.
    int played, missed, noteOns, right, extra, shortNotes, earlyEnds;
};

struct SustainCase
{
    const char* name;
    std::vector<ReceivedNote> messages;
    Counts expected;
    // Empty when the string has no early ends, as in every row where earlyEnds is 0.
    std::optional<double> medianEarlyEndLevelDb;
};

// Lets googletest name a failing row by its description rather than dumping its bytes.
void PrintTo (const SustainCase& row, std::ostream* out) { *out << row.name; }

class SustainScoring : public ::testing::TestWithParam<SustainCase>
{
};

TEST_P (SustainScoring, countsTheNotesOfTheString)
{
    const auto& row = GetParam();
    // Only string 6's score is checked; in the last row, string 5's notes leave string 6 with both
    // plucks missed.
    const auto score = scoreSustain (kPlucks, row.messages, levelsOfThePlucks(), kRate)[kString - 1];

    EXPECT_EQ (score.played, row.expected.played);
    EXPECT_EQ (score.missed, row.expected.missed);
    EXPECT_EQ (score.noteOns, row.expected.noteOns);
    EXPECT_EQ (score.rightNoteOns, row.expected.right);
    EXPECT_EQ (score.extraNoteOns, row.expected.extra);
    EXPECT_EQ (score.shortNotes, row.expected.shortNotes);
    EXPECT_EQ (score.earlyEnds, row.expected.earlyEnds);
    // ASSERT, so that the dereference below runs only when both sides hold a value.
    ASSERT_EQ (score.medianEarlyEndLevelDb().has_value(), row.medianEarlyEndLevelDb.has_value());

    if (row.medianEarlyEndLevelDb.has_value())
    {
        EXPECT_NEAR (*score.medianEarlyEndLevelDb(), *row.medianEarlyEndLevelDb, 0.01);
    }
}

// In the fourth row the low E ends at 2950 ms, exactly 50 ms before its mute, and is not early.
// The A ends at 6949 ms, 51 ms before its mute and 2939 ms after its attack, which is -58.78 dB.
// In the row with an unended A, the take stops at 7100 ms with the note still on.
INSTANTIATE_TEST_SUITE_P (
    Rows, SustainScoring,
    ::testing::Values (
        SustainCase { "both notes held as played are two right note-ons and nothing short",
                      { on (kString, kLowE, 20), off (kString, kLowE, 3010), on (kString, kA, 4020), off (kString, kA, 7010) },
                      { 2, 0, 2, 2, 0, 0, 0 }, std::nullopt },
        SustainCase { "a note broken into three 3 ms notes of the wrong note is two extra and three short, all early at full level",
                      { on (kString, kLowE, 20), off (kString, kLowE, 3010),
                        on (kString, kASharp, 4020), off (kString, kASharp, 4023),
                        on (kString, kASharp, 4050), off (kString, kASharp, 4053),
                        on (kString, kASharp, 4100), off (kString, kASharp, 4103) },
                      // The string has fallen 0.26, 0.86 and 1.86 dB from its attack at 4010 ms.
                      { 2, 0, 4, 1, 2, 3, 3 }, -0.86 },
        SustainCase { "a note that ends a second before the mute, its string 40 dB down, ends early",
                      { on (kString, kLowE, 20), off (kString, kLowE, 2010), on (kString, kA, 4020), off (kString, kA, 7010) },
                      { 2, 0, 2, 2, 0, 0, 1 }, -40.0 },
        SustainCase { "a note that ends 50 ms before the mute does not end early, one that ends 51 ms before does",
                      { on (kString, kLowE, 20), off (kString, kLowE, 2950), on (kString, kA, 4020), off (kString, kA, 6949) },
                      { 2, 0, 2, 2, 0, 0, 1 }, -58.78 },
        SustainCase { "a note that starts no note-on is missed",
                      { on (kString, kLowE, 20), off (kString, kLowE, 3010) },
                      { 2, 1, 1, 1, 0, 0, 0 }, std::nullopt },
        SustainCase { "a note-on after the mute still belongs to the note until the string's next pluck",
                      { on (kString, kLowE, 20), off (kString, kLowE, 3010), on (kString, kLowE, 3500), off (kString, kLowE, 3510) },
                      { 2, 1, 2, 2, 1, 1, 0 }, std::nullopt },
        SustainCase { "a note still sounding when the take ends is not short",
                      { on (kString, kLowE, 20), off (kString, kLowE, 3010), on (kString, kA, 6990) },
                      { 2, 0, 2, 2, 0, 0, 0 }, std::nullopt },
        SustainCase { "another string's notes count for that string only",
                      { on (kOtherString, kLowE, 20), off (kOtherString, kLowE, 25) },
                      { 2, 2, 0, 0, 0, 0, 0 }, std::nullopt }));

TEST (SustainScoreTotal, countsEveryStringsEarlyEndsAndTakesTheMedianLevelOverAllOfThem)
{
    SustainScore total;
    total.earlyEnds = 1;
    total.earlyEndLevelsDb = { -60.0 };
    SustainScore lostString;
    lostString.earlyEnds = 2;
    lostString.earlyEndLevelsDb = { -3.0, -2.0 };

    // The merged levels are -60, -3 and -2, whose median is -3.
    total += lostString;

    EXPECT_EQ (total.earlyEnds, 3);
    EXPECT_EQ (total.medianEarlyEndLevelDb(), -3.0);
}
}
