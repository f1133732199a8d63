/*
 * Checks the MIDI file writer by writing into memory and reading the bytes back with JUCE's
 * MidiFile parser. The tests cover the header fields, the single tempo event, how sample frames
 * round to ticks, the order of messages added at one frame, the shift of a note end that would
 * share its note-on's tick, and writing to a file path. bytesOf and readBack are the round trip
 * that every test but the first goes through.
 */
#include "tools/render/StandardMidiFileWriter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace
{
using tonquil::render::StandardMidiFileWriter;

// Runs the writer's stream overload into memory; the file test compares what lands on disk with
// this same result.
juce::MemoryBlock bytesOf (const StandardMidiFileWriter& writer)
{
    juce::MemoryOutputStream out;
    writer.write (out);
    return out.getMemoryBlock();
}

// EXPECT rather than ASSERT, since gtest's fatal assertions only compile in functions returning
// void.
juce::MidiFile readBack (const juce::MemoryBlock& bytes)
{
    juce::MemoryInputStream in (bytes, false);
    juce::MidiFile file;
    EXPECT_TRUE (file.readFrom (in));
    return file;
}

TEST (StandardMidiFileWriter, writesATypeZeroFileWithOneTrackAndATempoOf120)
{
    StandardMidiFileWriter writer (48000.0);
    writer.add (juce::MidiMessage::noteOn (2, 40, (juce::uint8) 100), 4800);

    const auto bytes = bytesOf (writer);
    // Unsigned, so that the byte arithmetic below cannot sign-extend.
    const auto* data = static_cast<const unsigned char*> (bytes.getData());

    ASSERT_GE (bytes.getSize(), 14u);
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), 4), "MThd");
    // A Standard MIDI header is the four-byte tag, a four-byte length, then big-endian 16-bit
    // format, track count and division, 14 bytes in all.
    EXPECT_EQ (data[8] * 256 + data[9], 0) << "format";
    EXPECT_EQ (data[10] * 256 + data[11], 1) << "tracks";
    EXPECT_EQ (data[12] * 256 + data[13], StandardMidiFileWriter::kTicksPerQuarterNote);

    const auto file = readBack (bytes);
    ASSERT_EQ (file.getNumTracks(), 1);
    juce::MidiMessageSequence tempos;
    file.findAllTempoEvents (tempos);
    ASSERT_EQ (tempos.getNumEvents(), 1);
    // 0.5 seconds per quarter note is 120 beats per minute.
    EXPECT_DOUBLE_EQ (tempos.getEventPointer (0)->message.getTempoSecondsPerQuarterNote(), 0.5);
}

struct TickCase
{
    double sampleRate;
    std::int64_t frame;
    std::int64_t tick;
};

void PrintTo (const TickCase& row, std::ostream* out)
{
    *out << "frame " << row.frame << " at " << row.sampleRate << " Hz";
}

class StandardMidiFileTicks : public ::testing::TestWithParam<TickCase>
{
};

TEST_P (StandardMidiFileTicks, placeEachMessageAtTheTickNearestToItsFrame)
{
    const auto [sampleRate, frame, tick] = GetParam();
    StandardMidiFileWriter writer (sampleRate);
    writer.add (juce::MidiMessage::noteOn (7, 64, (juce::uint8) 90), frame);

    // At 48000 Hz, 48000 frames giving 1920 ticks means 25 frames per tick; at 96000 Hz a tick is
    // 50 frames, so 74 frames (1.48) gives 1 and 76 frames (1.52) gives 2, which shows rounding to
    // the nearest tick rather than truncation.
    EXPECT_EQ (writer.tickOfFrame (frame), tick);

    const auto file = readBack (bytesOf (writer));
    const auto& track = *file.getTrack (0);
    bool found = false;

    for (const auto* event : track)
    {
        if (event->message.isNoteOn())
        {
            // MidiFile keeps timestamps in ticks until they are converted to seconds, so this
            // compares tick counts.
            EXPECT_EQ (static_cast<std::int64_t> (event->message.getTimeStamp()), tick);
            found = true;
        }
    }

    EXPECT_TRUE (found);
}

INSTANTIATE_TEST_SUITE_P (
    Rates,
    StandardMidiFileTicks,
    ::testing::Values (TickCase { 48000.0, 0, 0 },
                       TickCase { 48000.0, 48000, 1920 },   // one second
                       TickCase { 44100.0, 44100 * 60, 115200 }, // one minute
                       TickCase { 44100.0, 23, 1 },         // 1.0014 ticks
                       TickCase { 96000.0, 74, 1 },         // 1.48 ticks
                       TickCase { 96000.0, 76, 2 }));       // 1.52 ticks

TEST (StandardMidiFileWriter, keepsTheOrderOfMessagesThatShareATick)
{
    StandardMidiFileWriter writer (44100.0);
    const juce::MidiMessage inOrder[] = { juce::MidiMessage::noteOn (2, 40, (juce::uint8) 0),
                                          juce::MidiMessage::noteOn (2, 45, (juce::uint8) 80),
                                          juce::MidiMessage::controllerEvent (2, 7, 80),
                                          juce::MidiMessage::pitchWheel (2, 8300) };

    // All four go in at one frame, so only the writer's own ordering decides their order in the
    // file; the first is a note-on of velocity 0.
    for (const auto& message : inOrder)
        writer.add (message, 1024);

    const auto file = readBack (bytesOf (writer));
    std::vector<juce::MidiMessage> channelMessages;

    // Meta events such as the tempo are skipped, so only the four channel messages are compared.
    for (const auto* event : *file.getTrack (0))
        if (! event->message.isMetaEvent())
            channelMessages.push_back (event->message);

    ASSERT_EQ (channelMessages.size(), std::size (inOrder));

    for (std::size_t i = 0; i < channelMessages.size(); ++i)
        EXPECT_EQ (channelMessages[i].getDescription(), inOrder[i].getDescription()) << i;
}

TEST (StandardMidiFileWriter, endsANoteThatWouldEndOnTheTickItStartsOneTickLater)
{
    // At 48000 Hz a tick is 25 frames: the first note's end shares its note-on's tick, as when a
    // note starts in a last block of a few frames; the second ends on a tick of its own.
    StandardMidiFileWriter writer (48000.0);
    writer.add (juce::MidiMessage::noteOn (7, 64, (juce::uint8) 90), 1000);
    writer.add (juce::MidiMessage::noteOn (7, 64, (juce::uint8) 0), 1005);
    writer.add (juce::MidiMessage::noteOn (2, 45, (juce::uint8) 90), 2000);
    writer.add (juce::MidiMessage::noteOn (2, 45, (juce::uint8) 0), 2400);

    auto track = *readBack (bytesOf (writer)).getTrack (0);
    // Links each note-on to its note-off; JUCE's isNoteOn is false for velocity 0 by default, so
    // the loop below visits only the two real starts.
    track.updateMatchedPairs();
    std::vector<std::pair<double, double>> notes;

    for (const auto* event : track)
        if (event->message.isNoteOn())
        {
            ASSERT_NE (event->noteOffObject, nullptr) << "the note starting at tick " << event->message.getTimeStamp() << " never ends";
            notes.emplace_back (event->message.getTimeStamp(), event->noteOffObject->message.getTimeStamp());
        }

    // Frames 1000 and 1005 both fall on tick 40, so the end moves to 41; frames 2000 and 2400 fall
    // on ticks 80 and 96 and stay there.
    EXPECT_EQ (notes, (std::vector<std::pair<double, double>> { { 40.0, 41.0 }, { 80.0, 96.0 } }));
}

TEST (StandardMidiFileWriter, replacesAnExistingFileAndRefusesAPathItCannotWrite)
{
    const juce::TemporaryFile temporary (".mid");
    // Ten thousand bytes, more than the small MIDI file, so any leftover of the old content would
    // make the comparison below fail.
    ASSERT_TRUE (temporary.getFile().replaceWithText (juce::String::repeatedString ("x", 10000)));

    StandardMidiFileWriter writer (48000.0);
    writer.add (juce::MidiMessage::noteOn (3, 50, (juce::uint8) 64), 100);
    writer.write (temporary.getFile());

    juce::MemoryBlock written;
    ASSERT_TRUE (temporary.getFile().loadFileAsData (written));
    EXPECT_EQ (written, bytesOf (writer));

    // The folder named no does not exist, so the writer is expected to throw.
    const auto unwritable = temporary.getFile().getChildFile ("no").getChildFile ("such.mid");
    EXPECT_THROW (writer.write (unwritable), std::runtime_error);
}
}
