/*
 * Tests the processor's saved state against its byte format: records of a path, a zero byte and
 * four little-endian value bytes, in sorted path order. The tests pin the exact bytes a fresh
 * processor writes, check that save-load-save keeps every bit, check that the writer appends, and
 * run the reader over a table of hand-made blocks, comparing zones as raw bits and stderr as exact
 * text.
 */
#include "PreparedProcessor.h"
#include "StateBytes.h"
#include "tests/support/SavedState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace
{
Bytes saveState (FaustPlugInAudioProcessor& processor)
{
    return bytesOf (tonquil::test::savedState (processor));
}

void loadState (FaustPlugInAudioProcessor& processor, const Bytes& block)
{
    // The int cast matches setStateInformation's size parameter; the largest block here is about
    // ten megabytes, well inside it.
    processor.setStateInformation (block.data(), static_cast<int> (block.size()));
}

// The record order of the saved state: paths compared byte by byte.
std::vector<std::string> expectedRecordPaths()
{
    // Uppercase sorts before lowercase and digits before '_', so Envelope_Sensitivity and
    // Pluck_Sensitivity precede amp2_speed, which precedes amp_smoothing; /Analysis/ precedes
    // /gainN because 'A' is below 'g'.
    std::vector<std::string> paths { "/Tonquil/Bend_Range", "/Tonquil/Brightness" };
    // Nine records per string, eight analysis and one gain, give 2 + 6 × 9 + 2 = 58 paths; the
    // Amplitude, amp2 and amp3 controls are not among them.
    for (int string = 1; string <= 6; ++string)
    {
        const auto in = "/Tonquil/Inputs/In_" + std::to_string (string);
        for (const auto* name : { "Envelope_Sensitivity", "Pluck_Sensitivity", "amp2_speed", "amp3_speed",
                                  "amp_smoothing", "coherence", "freq", "freq_smoothing" })
            paths.push_back (in + "/Analysis/" + name);
        paths.push_back (in + "/gain" + std::to_string (string));
    }
    paths.push_back ("/Tonquil/Low_Velocity_Cut");
    paths.push_back ("/Tonquil/Pressure");
    return paths;
}

/** Every control zone of a processor by path, as raw bits so that NaN compares too. */
std::map<std::string, std::uint32_t> zoneBits (FaustPlugInAudioProcessor& processor)
{
    std::map<std::string, std::uint32_t> bits;
    for (const auto& [path, zone] : processor.stateUI.getFullpathMap())
        bits[path] = bitsOf (*zone);
    return bits;
}

TEST (SavedState, FreshProcessorSavesFiftyEightSortedRecordsInTwoThousandFiveHundredFortyEightBytes)
{
    FaustPlugInAudioProcessor processor;
    const auto block = saveState (processor);

    // 2548 is the sum of the 58 path lengths plus five bytes per record for the zero byte and the
    // value.
    EXPECT_EQ (block.size(), 2548u);

    const auto records = splitRecords (block);
    ASSERT_EQ (records.size(), 58u);
    std::vector<std::string> paths;
    for (const auto& record : records)
        paths.push_back (record.path);
    EXPECT_EQ (paths, expectedRecordPaths());
    EXPECT_TRUE (std::is_sorted (paths.begin(), paths.end()));

    // The first record is 24 bytes: 19 path characters, the zero byte and four value bytes; the
    // last, checked below, is 22 because the Pressure path has 17 characters.
    const Bytes head (block.begin(), block.begin() + 24);
    Bytes expectedHead;
    appendPath (expectedHead, "/Tonquil/Bend_Range");
    expectedHead.insert (expectedHead.end(), { 0x00, 0x00, 0x40, 0x42 });
    EXPECT_EQ (head, expectedHead);

    const Bytes tail (block.end() - 22, block.end());
    Bytes expectedTail;
    appendPath (expectedTail, "/Tonquil/Pressure");
    expectedTail.insert (expectedTail.end(), { 0x00, 0x00, 0x80, 0x3F });
    EXPECT_EQ (tail, expectedTail);

    // Compared as bits, so defaults such as 0.001f and 0.78f must match exactly; the values agree
    // with the defaults in EngineControls.
    const std::map<std::string, float> spotChecks {
        { "/Tonquil/Brightness", 1.0f },
        { "/Tonquil/Inputs/In_3/Analysis/freq", 110.0f },
        { "/Tonquil/Inputs/In_5/Analysis/Envelope_Sensitivity", 0.1f },
        { "/Tonquil/Inputs/In_6/Analysis/Pluck_Sensitivity", 0.78f },
        { "/Tonquil/Inputs/In_2/Analysis/freq_smoothing", 0.001f },
        { "/Tonquil/Inputs/In_1/Analysis/coherence", 0.0f },
        { "/Tonquil/Inputs/In_4/gain4", 1.0f },
        { "/Tonquil/Low_Velocity_Cut", 10.0f },
    };
    for (const auto& record : records)
    {
        if (const auto check = spotChecks.find (record.path); check != spotChecks.end())
        {
            EXPECT_EQ (record.valueBits, bitsOf (check->second)) << record.path;
        }
    }
}

TEST (SavedState, SaveLoadSaveIsIdenticalAndCarriesEveryValueBitForBit)
{
    const std::map<std::string, float> fresh;
    const std::map<std::string, float> odd {
        { "/Tonquil/Pressure", 0.37f },
        { "/Tonquil/Bend_Range", 500.0f },
        { "/Tonquil/Low_Velocity_Cut", -3.25f },
        { "/Tonquil/Inputs/In_2/Analysis/freq", std::numeric_limits<float>::infinity() },
        { "/Tonquil/Inputs/In_6/Analysis/coherence", std::nanf ("") },
        { "/Tonquil/Inputs/In_1/gain1", 1.0e-40f },
    };

    // The empty map checks plain defaults; the odd map adds out-of-range values, an infinity, a
    // NaN and the subnormal 1e-40, none of which may be clamped or altered on the way through.
    for (const auto* changes : { &fresh, &odd })
    {
        SCOPED_TRACE (changes == &fresh ? "fresh processor" : "odd values");
        FaustPlugInAudioProcessor source;
        for (const auto& [path, value] : *changes)
            source.stateUI.setParamValue (path, value);

        const auto saved = saveState (source);
        FaustPlugInAudioProcessor target;
        // Loading must print nothing, since every saved path names an existing zone.
        testing::internal::CaptureStderr();
        loadState (target, saved);
        EXPECT_EQ (testing::internal::GetCapturedStderr(), "");

        EXPECT_EQ (saveState (target), saved);
        // Zones are compared as bits across both processors, so a NaN carried over still counts as
        // equal.
        EXPECT_EQ (zoneBits (target), zoneBits (source));
    }
}

TEST (SavedState, LoadedSwitchIsStoredAsItIsAndSnappedByTheNextTick)
{
    PreparedProcessor prepared;
    Bytes block;
    // A one-record block sets Pressure to 5, outside its 0 to 1 range, and the load stores it
    // unchanged.
    appendRecord (block, "/Tonquil/Pressure", 5.0f);

    loadState (prepared.processor, block);
    EXPECT_EQ (prepared.zone ("/Tonquil/Pressure"), 5.0f);

    // One timer tick is expected to bring the value to 1, the top of that range.
    prepared.processor.timerCallback();
    EXPECT_EQ (prepared.zone ("/Tonquil/Pressure"), 1.0f);
}

TEST (SavedState, WriterAppendsToWhatTheBlockHolds)
{
    FaustPlugInAudioProcessor processor;
    const auto fresh = saveState (processor);

    const Bytes before { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    juce::MemoryBlock block (before.data(), before.size());
    // The block already holds ten bytes; the state must follow them and leave them untouched,
    // giving 10 + 2548 = 2558.
    processor.getStateInformation (block);
    const auto written = bytesOf (block);

    ASSERT_EQ (written.size(), 2558u);
    EXPECT_EQ (Bytes (written.begin(), written.begin() + 10), before);
    EXPECT_EQ (Bytes (written.begin() + 10, written.end()), fresh);
}

// One hand-made block for the reader, the zone values it must change, and the exact text it must
// print to stderr.
struct ReaderCase
{
    // Also becomes the test's name through testNameOf, so descriptions must stay unique once
    // reduced to letters and digits.
    const char* what;
    Bytes block;
    std::map<std::string, float> changedZones;  // every other zone keeps its default
    std::string errorOutput;
};

Bytes repeated (const Bytes& part, int times)
{
    Bytes whole;
    for (int i = 0; i < times; ++i)
        whole.insert (whole.end(), part.begin(), part.end());
    return whole;
}

std::vector<ReaderCase> readerCases()
{
    const std::string amplitude = "/Tonquil/Inputs/In_1/Analysis/Amplitude";
    std::vector<ReaderCase> cases;

    cases.push_back ({ "an empty block changes nothing", {}, {}, "" });

    {
        // The leading zero byte is an empty path, so the valid Pressure record after it is never
        // read.
        Bytes block { 0 };
        appendRecord (block, "/Tonquil/Pressure", 0.0f);
        cases.push_back ({ "a zero byte where a path starts stops the reader", block, {}, "" });
    }
    {
        Bytes block;
        appendRecord (block, "/Tonquil/Pressure", 0.25f);
        block.push_back (0);
        appendRecord (block, "/Tonquil/Brightness", 0.0f);
        cases.push_back ({ "an empty path stops the reader and what follows is ignored", block,
                           { { "/Tonquil/Pressure", 0.25f } }, "" });
    }
    {
        Bytes block;
        appendRecord (block, "/Tonquil/Bend_Range", 12.0f);
        // Amplitude is an engine control, yet the state's path lookup does not know it, so the
        // reader prints one error line and carries on.
        appendRecord (block, amplitude, 0.5f);
        appendRecord (block, "/Tonquil/Low_Velocity_Cut", 20.0f);
        cases.push_back ({ "an unknown path is reported and the rest applied", block,
                           { { "/Tonquil/Bend_Range", 12.0f }, { "/Tonquil/Low_Velocity_Cut", 20.0f } },
                           "ERROR : setParamValue '" + amplitude + "' not found\n" });
    }
    {
        Bytes block;
        appendRecord (block, "/Tonquil/Bend_Range", 12.0f);
        appendPath (block, "/Tonquil/Pressure");
        // Only two value bytes follow the Pressure path, so its value reads as 0 and the block
        // ends.
        block.insert (block.end(), { 0x00, 0x00 });
        cases.push_back ({ "a value with only two of its bytes reads as 0", block,
                           { { "/Tonquil/Bend_Range", 12.0f }, { "/Tonquil/Pressure", 0.0f } }, "" });
    }
    {
        Bytes block;
        appendRecord (block, "/Tonquil/Bend_Range", 12.0f);
        // No zero byte follows, so the rest of the block becomes the path and no value is left.
        const std::string cut = "/Tonquil/Pres";
        block.insert (block.end(), cut.begin(), cut.end());
        cases.push_back ({ "a path cut short is reported and reading stops", block,
                           { { "/Tonquil/Bend_Range", 12.0f } },
                           "ERROR : setParamValue '" + cut + "' not found\n" });
    }
    {
        Bytes block;
        appendRecord (block, "/Tonquil/Pressure", 0.2f);
        appendRecord (block, "/Tonquil/Bend_Range", 3.0f);
        appendRecord (block, "/Tonquil/Pressure", 0.7f);
        cases.push_back ({ "records apply in block order, so a repeated path's last value wins", block,
                           { { "/Tonquil/Pressure", 0.7f }, { "/Tonquil/Bend_Range", 3.0f } }, "" });
    }
    {
        Bytes block;
        appendRecord (block, "/Tonquil/Pressure", 5.0f);
        // Minus 1e30 and infinity lie far outside the 1 to 48 and 0 to 10 ranges of Bend_Range and
        // gain3, and must still be stored bit for bit.
        appendRecord (block, "/Tonquil/Bend_Range", -1.0e30f);
        appendRecord (block, "/Tonquil/Inputs/In_3/gain3", std::numeric_limits<float>::infinity());
        cases.push_back ({ "values are stored without range checks", block,
                           { { "/Tonquil/Pressure", 5.0f },
                             { "/Tonquil/Bend_Range", -1.0e30f },
                             { "/Tonquil/Inputs/In_3/gain3", std::numeric_limits<float>::infinity() } },
                           "" });
    }
    {
        Bytes block;
        // Neither path begins with /Tonquil, yet each is expected to reach the zone whose last
        // path element it equals.
        appendRecord (block, "Pressure", 0.125f);
        appendRecord (block, "gain5", 7.0f);
        cases.push_back ({ "a label names its zone when no full path matches", block,
                           { { "/Tonquil/Pressure", 0.125f }, { "/Tonquil/Inputs/In_5/gain5", 7.0f } }, "" });
    }
    {
        Bytes record;
        appendRecord (record, "/Tonquil/Inputs/In_6/Analysis/freq_smoothing", 0.5f);
        // Each record is 44 path bytes plus five, so 200000 copies make 9,800,000 bytes before the
        // final record.
        Bytes block = repeated (record, 200000);
        appendRecord (block, "/Tonquil/Inputs/In_6/Analysis/freq_smoothing", 0.25f);
        cases.push_back ({ "a block of ten megabytes loads to its last record", block,
                           { { "/Tonquil/Inputs/In_6/Analysis/freq_smoothing", 0.25f } }, "" });
    }
    {
        // The three leading bytes keep the path from matching, and the error line must repeat them
        // unchanged.
        const std::string garbage = "\xff\xfe\x80/Tonquil/Pressure";
        Bytes block (garbage.begin(), garbage.end());
        block.push_back (0);
        appendValue (block, 0.5f);
        cases.push_back ({ "a path that is not UTF-8 is reported byte for byte", block, {},
                           "ERROR : setParamValue '" + garbage + "' not found\n" });
    }

    return cases;
}

// Keeps failure output readable: a case prints as its description, not its bytes.
void PrintTo (const ReaderCase& readerCase, std::ostream* out)
{
    *out << readerCase.what;
}

// The description in upper camel case, so that the test's name says which block it loads.
std::string testNameOf (const ReaderCase& readerCase)
{
    std::string name;
    auto startsWord = true;
    // Trace: "not UTF-8" gives NotUTF8 and "order, so" gives OrderSo, since a word starts after a
    // space, even past later punctuation, while a hyphen or apostrophe starts none.
    for (const auto character : std::string (readerCase.what))
    {
        const auto byte = static_cast<unsigned char> (character);
        // gtest allows only letters, digits and underscores in parameter names, so every other
        // character is dropped.
        if (std::isalnum (byte))
            name += startsWord ? static_cast<char> (std::toupper (byte)) : character;
        startsWord = character == ' ' || (startsWord && ! std::isalnum (byte));
    }
    return name;
}

class StateReader : public ::testing::TestWithParam<ReaderCase>
{
};

TEST_P (StateReader, LoadsTheBlockAsTheFormatSays)
{
    const auto& readerCase = GetParam();
    SCOPED_TRACE (readerCase.what);
    FaustPlugInAudioProcessor processor;
    // Starts from the fresh processor's own zones, so a case lists only the zones it changes.
    auto expected = zoneBits (processor);
    for (const auto& [path, value] : readerCase.changedZones)
    {
        // Stops the case when a listed path is no zone, rather than adding a key that would fail
        // the comparison less clearly.
        ASSERT_TRUE (expected.count (path)) << path;
        expected[path] = bitsOf (value);
    }

    testing::internal::CaptureStderr();
    loadState (processor, readerCase.block);
    const auto errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ (zoneBits (processor), expected);
    EXPECT_EQ (errors, readerCase.errorOutput);
    EXPECT_TRUE (processor.stateUI.fRestored);
}

INSTANTIATE_TEST_SUITE_P (Blocks, StateReader, ::testing::ValuesIn (readerCases()),
                          [] (const auto& info) { return testNameOf (info.param); });

TEST (StateReaderArguments, NoDataOrANegativeSizeLoadsNothing)
{
    FaustPlugInAudioProcessor processor;
    const auto before = zoneBits (processor);
    Bytes block;
    appendRecord (block, "/Tonquil/Pressure", 0.0f);

    testing::internal::CaptureStderr();
    // Null data and negative sizes, down to the int minimum, must each load nothing and print
    // nothing; the Pressure record is valid, so only the size can stop the last two calls.
    processor.setStateInformation (nullptr, 0);
    processor.setStateInformation (nullptr, 1000);
    processor.setStateInformation (block.data(), -1);
    processor.setStateInformation (block.data(), std::numeric_limits<int>::min());
    EXPECT_EQ (testing::internal::GetCapturedStderr(), "");

    EXPECT_EQ (zoneBits (processor), before);
}
}
