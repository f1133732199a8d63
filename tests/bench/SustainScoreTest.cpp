#include "bench/notes/SustainScore.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
using namespace tonquil::bench;

// One frame per millisecond, so that frames read as times.
constexpr double kRate = 1000.0;
constexpr int kString = 6;
constexpr int kOtherString = 5;
constexpr int kLowE = 40;
constexpr int kA = 45;
constexpr int kASharp = 46;

// The low E rings from 0 to 3000 ms, then the A from 4000 ms to 7000 ms.
const std::vector<tonquil::synth::Pluck> kPlucks { { kString, kLowE, 0, 3000, 0.5f }, { kString, kA, 4000, 3000, 0.5f } };

ReceivedNote on (int stringNumber, int note, std::int64_t ms) { return { channelOfString (stringNumber), note, 100, ms }; }
ReceivedNote off (int stringNumber, int note, std::int64_t ms) { return { channelOfString (stringNumber), note, 0, ms }; }

struct SustainCase
{
    const char* name;
    std::vector<ReceivedNote> messages;
    // Played, missed, note-ons, right, extra, short.
    SustainScore expected;
};

void PrintTo (const SustainCase& row, std::ostream* out) { *out << row.name; }

class SustainScoring : public ::testing::TestWithParam<SustainCase>
{
};

TEST_P (SustainScoring, countsTheNotesOfTheString)
{
    const auto& row = GetParam();
    const auto score = scoreSustain (kPlucks, row.messages, kRate)[kString - 1];

    EXPECT_EQ (score.played, row.expected.played);
    EXPECT_EQ (score.missed, row.expected.missed);
    EXPECT_EQ (score.noteOns, row.expected.noteOns);
    EXPECT_EQ (score.rightNoteOns, row.expected.rightNoteOns);
    EXPECT_EQ (score.extraNoteOns, row.expected.extraNoteOns);
    EXPECT_EQ (score.shortNotes, row.expected.shortNotes);
}

INSTANTIATE_TEST_SUITE_P (
    Rows, SustainScoring,
    ::testing::Values (
        SustainCase { "both notes held as played are two right note-ons and nothing short",
                      { on (kString, kLowE, 20), off (kString, kLowE, 3010), on (kString, kA, 4020), off (kString, kA, 7010) },
                      { 2, 0, 2, 2, 0, 0 } },
        SustainCase { "a note broken into three 3 ms notes of the wrong note is two extra and three short",
                      { on (kString, kLowE, 20), off (kString, kLowE, 3010),
                        on (kString, kASharp, 4020), off (kString, kASharp, 4023),
                        on (kString, kASharp, 4050), off (kString, kASharp, 4053),
                        on (kString, kASharp, 4100), off (kString, kASharp, 4103) },
                      { 2, 0, 4, 1, 2, 3 } },
        SustainCase { "a note that starts no note-on is missed",
                      { on (kString, kLowE, 20), off (kString, kLowE, 3010) },
                      { 2, 1, 1, 1, 0, 0 } },
        SustainCase { "a note-on after the mute still belongs to the note until the string's next pluck",
                      { on (kString, kLowE, 20), off (kString, kLowE, 3010), on (kString, kLowE, 3500), off (kString, kLowE, 3510) },
                      { 2, 1, 2, 2, 1, 1 } },
        SustainCase { "a note still sounding when the take ends is not short",
                      { on (kString, kLowE, 20), off (kString, kLowE, 3010), on (kString, kA, 6990) },
                      { 2, 0, 2, 2, 0, 0 } },
        SustainCase { "another string's notes count for that string only",
                      { on (kOtherString, kLowE, 20), off (kOtherString, kLowE, 25) },
                      { 2, 2, 0, 0, 0, 0 } }));
}
