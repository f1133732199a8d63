/*
 * Calls FaustPlugInAudioProcessor::timerCallback directly to test what a tick does. A tick
 * rebuilds the level, note and semitone texts of strings 1 to 6 from stringVelocity, currentNote
 * and bendSemitones. It also sets the Pressure and Brightness switch zones to 1 when they are
 * above 0.4. textsOf gathers one string's three texts, and PreparedProcessor supplies a processor
 * whose zones can be reached by path. The last test uses an unprepared processor: each tick
 * reports both switch lookups as missing on stderr, yet still rebuilds the texts.
 */
#include "PreparedProcessor.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace
{
struct Texts
{
    juce::String level, note, semitones;
};

// string counts from 1 and maps to index string - 1, so string 3 reads all[2]. It must lie between
// 1 and 6.
Texts textsOf (FaustPlugInAudioProcessor& p, int string)
{
    // Copies the texts on each call, so the result is a snapshot that later ticks do not change.
    const std::array<Texts, 6> all { {
        { p.ampText1, p.midiNoteText1, p.semitonesText1 },
        { p.ampText2, p.midiNoteText2, p.semitonesText2 },
        { p.ampText3, p.midiNoteText3, p.semitonesText3 },
        { p.ampText4, p.midiNoteText4, p.semitonesText4 },
        { p.ampText5, p.midiNoteText5, p.semitonesText5 },
        { p.ampText6, p.midiNoteText6, p.semitonesText6 },
    } };
    return all[static_cast<size_t> (string - 1)];
}

TEST (DisplayTexts, AreZeroUntilTheFirstTickThenShowTheFreshStrings)
{
    PreparedProcessor prepared;
    for (int string = 1; string <= 6; ++string)
    {
        const auto texts = textsOf (prepared.processor, string);
        EXPECT_EQ (texts.level, "0");
        EXPECT_EQ (texts.note, "0");
        EXPECT_EQ (texts.semitones, "0");
    }

    // After a tick the semitone text gains one decimal, so 0 becomes 0.0, while the level and note
    // texts stay whole numbers.
    prepared.processor.timerCallback();
    for (int string = 1; string <= 6; ++string)
    {
        const auto texts = textsOf (prepared.processor, string);
        EXPECT_EQ (texts.level, "0");
        EXPECT_EQ (texts.note, "0");
        EXPECT_EQ (texts.semitones, "0.0");
    }
}

struct StringValues
{
    float velocity;
    std::int32_t note;
    float semitones;
    const char* levelText;
    const char* noteText;
    const char* semitonesText;
};

// A case prints as its values; printed as raw bytes it would show the struct's padding.
void PrintTo (const StringValues& values, std::ostream* out)
{
    *out << "velocity " << values.velocity << ", note " << values.note << ", semitones " << values.semitones;
}

class DisplayTextFormats : public ::testing::TestWithParam<StringValues>
{
};

TEST_P (DisplayTextFormats, NextTickShowsTheStringsValuesAndLeavesTheOthers)
{
    const auto values = GetParam();
    PreparedProcessor prepared;
    auto& processor = prepared.processor;
    // Index 2 of the per-string arrays is string 3 in textsOf's numbering.
    constexpr size_t third = 2;

    processor.stringVelocity[third] = values.velocity;
    processor.currentNote[third] = values.note;
    processor.bendSemitones[third] = values.semitones;
    processor.timerCallback();

    const auto texts = textsOf (processor, 3);
    EXPECT_EQ (texts.level, values.levelText);
    EXPECT_EQ (texts.note, values.noteText);
    EXPECT_EQ (texts.semitones, values.semitonesText);

    // The other strings still hold zero values, so after the same tick their texts read 0, 0 and
    // 0.0.
    for (const auto other : { 1, 2, 4, 5, 6 })
    {
        const auto untouched = textsOf (processor, other);
        EXPECT_EQ (untouched.level, "0");
        EXPECT_EQ (untouched.note, "0");
        EXPECT_EQ (untouched.semitones, "0.0");
    }
}

constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<float>::infinity();

// Level truncates toward zero, so 126.99 gives 126 and -7.9 gives -7. Semitones round to one
// decimal, so 0.75 gives 0.8, 0.349 gives 0.3 and 12.97 gives 13.0. A negative value that rounds
// to zero keeps its minus sign, so -0.04 gives -0.0. A velocity beyond the int range is clamped,
// so -infinity gives -2147483648 and 1e10 gives 2147483647.
INSTANTIATE_TEST_SUITE_P (
    Values,
    DisplayTextFormats,
    ::testing::Values (
        //           velocity  note  semitones   level   note    semitones
        StringValues { 126.99f, 40, 0.75f, "126", "40", "0.8" },
        StringValues { 0.99f, 0, -0.04f, "0", "0", "-0.0" },
        StringValues { 127.0f, 127, 0.05f, "127", "127", "0.1" },
        StringValues { 63.5f, -5, -0.2f, "63", "-5", "-0.2" },
        StringValues { 1.0f, 64, 0.349f, "1", "64", "0.3" },
        StringValues { 10.0f, 100, 0.36f, "10", "100", "0.4" },
        StringValues { 0.0f, 2147483647, 12.97f, "0", "2147483647", "13.0" },
        StringValues { -7.9f, -2147483647 - 1, -48.0f, "-7", "-2147483648", "-48.0" },
        // A silent string whose sensitivity is 0 has a velocity that is not a number: shown as 0.
        StringValues { notANumber, 0, 0.0f, "0", "0", "0.0" },
        // Only a nonsensical loaded sensitivity drives the velocity beyond the 32-bit range.
        StringValues { -infinity, 0, 1234.56f, "-2147483648", "0", "1234.6" },
        StringValues { 1.0e10f, 0, -1.0e-9f, "2147483647", "0", "-0.0" }));

struct SnapCase
{
    float before;
    float after;
};

class SwitchSnap : public ::testing::TestWithParam<SnapCase>
{
};

// NaN never compares equal to itself, so two NaNs count as the same value here.
bool sameValue (float a, float b)
{
    return (std::isnan (a) && std::isnan (b)) || a == b;
}

TEST_P (SwitchSnap, TickSetsASwitchAboveZeroPointFourToOne)
{
    const auto snap = GetParam();
    // Each path gets its own fresh processor, so one switch's value cannot affect the other's
    // check.
    for (const auto* path : { "/Tonquil/Pressure", "/Tonquil/Brightness" })
    {
        SCOPED_TRACE (path);
        PreparedProcessor prepared;
        prepared.zone (path) = snap.before;
        prepared.processor.timerCallback();
        EXPECT_TRUE (sameValue (prepared.zone (path), snap.after)) << prepared.zone (path);
    }
}

// Only values above the threshold move, and they move to exactly 1, so 5 falls to 1. The values
// -1, 0, 1 and NaN stay as they are, and so does the float just below 0.4f.
INSTANTIATE_TEST_SUITE_P (
    Values,
    SwitchSnap,
    ::testing::Values (SnapCase { 0.5f, 1.0f },
                       SnapCase { 0.41f, 1.0f },
                       SnapCase { 0.4f, 1.0f },  // 0.4f lies just above the double 0.4
                       SnapCase { std::nextafter (0.4f, 0.0f), std::nextafter (0.4f, 0.0f) },
                       SnapCase { 0.39f, 0.39f },
                       SnapCase { 0.0f, 0.0f },
                       SnapCase { 1.0f, 1.0f },
                       SnapCase { 5.0f, 1.0f },
                       SnapCase { -1.0f, -1.0f },
                       SnapCase { notANumber, notANumber }));

// The two switches snap independently: Pressure at 0 does not stop Brightness at 0.41 from going
// to 1.
TEST (SwitchSnapOfTwoSwitches, BrightnessSnapsWhilePressureIsOff)
{
    PreparedProcessor prepared;
    prepared.zone ("/Tonquil/Pressure") = 0.0f;
    prepared.zone ("/Tonquil/Brightness") = 0.41f;
    prepared.processor.timerCallback();
    EXPECT_EQ (prepared.zone ("/Tonquil/Pressure"), 0.0f);
    EXPECT_EQ (prepared.zone ("/Tonquil/Brightness"), 1.0f);
}

TEST (DisplayTimerBeforePrepare, ReportsBothSwitchesMissingEveryTickAndStillRebuildsTheTexts)
{
    FaustPlugInAudioProcessor processor;
    // getParamZone on stateUI still finds these zones without a prepare step, yet the tick's
    // lookups of the same paths report them as not found.
    auto& pressure = *processor.stateUI.getParamZone ("/Tonquil/Pressure");
    auto& brightness = *processor.stateUI.getParamZone ("/Tonquil/Brightness");
    pressure = 0.5f;
    brightness = 0.7f;
    processor.stringVelocity[0] = 42.0f;

    const std::string missing = "ERROR : getParamValue '/Tonquil/Pressure' not found\n"
                                "ERROR : getParamValue '/Tonquil/Brightness' not found\n";
    // Two ticks show that the error lines repeat on every tick rather than appearing once.
    for (int tick = 0; tick < 2; ++tick)
    {
        testing::internal::CaptureStderr();
        processor.timerCallback();
        EXPECT_EQ (testing::internal::GetCapturedStderr(), missing);
    }

    // Neither switch is snapped, yet the texts are rebuilt, so string 1 shows velocity 42.
    EXPECT_EQ (pressure, 0.5f);
    EXPECT_EQ (brightness, 0.7f);
    EXPECT_EQ (processor.ampText1, "42");
}
}
