// The built tonquil-render run as a user runs it: a synthesized take in a WAV file, a standard
// MIDI file out, read back as a sequencer reads it.

#include "tests/support/MidiBytes.h"
#include "tests/tools/WavFile.h"
#include "tools/render/StandardMidiFileWriter.h"
#include "tools/synth/PluckedGuitar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

namespace
{
using tonquil::render::StandardMidiFileWriter;
using tonquil::synth::PluckedGuitar;
using tonquil::synth::Pluck;

constexpr float kNoiseRms = 1.0e-4f;
constexpr std::uint32_t kSeed = 31u;
constexpr int kUsageError = 2;

// Every take's length puts its last frame on the tick before the one where the take ends, so a
// note end placed after the last frame shows.
constexpr std::int64_t kTwoSecondsAt48k = 96013;
constexpr std::int64_t kTwoSecondsAt44k = 88212;

struct RenderRun
{
    int exitCode = -1;
    juce::String output;
};

RenderRun runRenderer (const juce::StringArray& arguments)
{
    juce::StringArray command { TONQUIL_RENDER_BINARY };
    command.addArray (arguments);

    juce::ChildProcess renderer;
    if (! renderer.start (command))
    {
        ADD_FAILURE() << "cannot start " << TONQUIL_RENDER_BINARY;
        return {};
    }

    RenderRun run;
    run.output = renderer.readAllProcessOutput();
    renderer.waitForProcessToFinish (-1);
    run.exitCode = static_cast<int> (renderer.getExitCode());
    return run;
}

void writeTake (const juce::File& file, double sampleRate, std::int64_t frames, const std::vector<Pluck>& plucks)
{
    std::vector<std::vector<float>> channels (PluckedGuitar::kNumChannels, std::vector<float> (static_cast<std::size_t> (frames)));
    std::vector<float*> pointers;
    for (auto& channel : channels)
        pointers.push_back (channel.data());

    PluckedGuitar guitar (sampleRate, plucks, kNoiseRms, kSeed);
    guitar.render (pointers.data(), PluckedGuitar::kNumChannels, static_cast<int> (frames));
    tonquil::test::writeFloatWav (file, sampleRate, channels);
}

/** A note as the file carries it: MIDI channel (counted from 1) and note number. */
using Note = std::pair<int, int>;

struct TakeCase
{
    const char* name;
    double sampleRate;
    std::int64_t frames;
    int blockSize;
    std::vector<Pluck> plucks;

    bool ringsToTheEnd (const Pluck& pluck) const { return pluck.startFrame + pluck.lengthFrames >= frames; }

    /** The notes of the plucks that keep accepts, in order. */
    template <typename Keep>
    std::vector<Note> notes (Keep keep) const
    {
        std::vector<Note> kept;
        for (const auto& pluck : plucks)
            if (keep (pluck))
                kept.emplace_back (midiChannelOfString (pluck.stringNumber), pluck.note);
        std::sort (kept.begin(), kept.end());
        return kept;
    }
};

void PrintTo (const TakeCase& row, std::ostream* out)
{
    *out << row.name;
}

/** The notes a file starts, and where they end; fails on a note-on without its end and an end
    without its note-on. */
struct NotesInFile
{
    std::vector<Note> started, endedAtLastFrame, endedBefore;
    bool trackEndsAtLastFrame = false;
};

NotesInFile readNotes (const juce::File& file, std::int64_t lastFrameTick)
{
    juce::FileInputStream in (file);
    juce::MidiFile midi;
    EXPECT_TRUE (in.openedOk() && midi.readFrom (in)) << file.getFullPathName();

    NotesInFile notes;
    if (midi.getNumTracks() != 1)
    {
        ADD_FAILURE() << midi.getNumTracks() << " tracks";
        return notes;
    }

    const auto& track = *midi.getTrack (0);
    std::map<Note, std::int64_t> sounding;

    for (const auto* event : track)
    {
        const auto& message = event->message;
        const auto tick = static_cast<std::int64_t> (message.getTimeStamp());
        const Note note { message.getChannel(), message.getNoteNumber() };

        // A note-on of velocity 0 counts as a note-off here.
        if (message.isNoteOn())
        {
            EXPECT_EQ (sounding.count (note), 0u) << "a second note-on before the first ends: " << message.getDescription() << " at tick " << tick;
            sounding[note] = tick;
            notes.started.push_back (note);
        }
        else if (message.isNoteOff())
        {
            EXPECT_EQ (sounding.erase (note), 1u) << "an end without its note-on: " << message.getDescription() << " at tick " << tick;
            (tick == lastFrameTick ? notes.endedAtLastFrame : notes.endedBefore).push_back (note);
        }
    }

    for (const auto& [note, tick] : sounding)
        ADD_FAILURE() << "note " << note.second << " on channel " << note.first << " starts at tick " << tick << " and never ends";

    for (auto* list : { &notes.started, &notes.endedAtLastFrame, &notes.endedBefore })
        std::sort (list->begin(), list->end());

    const auto& last = track.getEventPointer (track.getNumEvents() - 1)->message;
    notes.trackEndsAtLastFrame = last.isEndOfTrackMetaEvent() && static_cast<std::int64_t> (last.getTimeStamp()) == lastFrameTick;
    return notes;
}

class RenderedTake : public ::testing::TestWithParam<TakeCase>
{
};

TEST_P (RenderedTake, endsEveryNoteStillSoundingAtTheLastFrameAndTheTrackThere)
{
    const auto& row = GetParam();
    const juce::TemporaryFile take (".wav"), midi (".mid");
    writeTake (take.getFile(), row.sampleRate, row.frames, row.plucks);

    const auto run = runRenderer ({ "--block-size", juce::String (row.blockSize), take.getFile().getFullPathName(), midi.getFile().getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const StandardMidiFileWriter ticks (row.sampleRate);
    const auto lastFrameTick = ticks.tickOfFrame (row.frames - 1);
    ASSERT_LT (lastFrameTick, ticks.tickOfFrame (row.frames)) << "the take's length cannot tell the last frame from the end";

    const auto notes = readNotes (midi.getFile(), lastFrameTick);
    EXPECT_EQ (notes.started, row.notes ([] (const Pluck&) { return true; }));
    EXPECT_EQ (notes.endedAtLastFrame, row.notes ([&] (const Pluck& pluck) { return row.ringsToTheEnd (pluck); }));
    EXPECT_EQ (notes.endedBefore, row.notes ([&] (const Pluck& pluck) { return ! row.ringsToTheEnd (pluck); }));
    EXPECT_TRUE (notes.trackEndsAtLastFrame);
}

// Strings 1 (E4) and 6 (A2) plucked together and still ringing when the take ends.
std::vector<Pluck> ringingStrings (std::int64_t start, std::int64_t frames)
{
    return { { 1, 64, start, frames, 0.5f }, { 6, 45, start, frames, 0.5f } };
}

INSTANTIATE_TEST_SUITE_P (
    Takes,
    RenderedTake,
    ::testing::Values (
        TakeCase { "ringing, blocks of 16", 48000.0, kTwoSecondsAt48k, 16, ringingStrings (4800, kTwoSecondsAt48k) },
        TakeCase { "ringing, blocks of 512", 48000.0, kTwoSecondsAt48k, 512, ringingStrings (4800, kTwoSecondsAt48k) },
        TakeCase { "ringing at 44.1 kHz", 44100.0, kTwoSecondsAt44k, 512, ringingStrings (4410, kTwoSecondsAt44k) },
        // A string starts its note in the block after the one that first hears it: plucked 43 ms
        // before the first block of 65536 frames ends, both start in the second and last block.
        TakeCase { "ringing, blocks of 65536, from the last block", 48000.0, 70338, 65536, ringingStrings (63488, 70338) },
        // Plucked 30 ms before the end: its note starts in the last block, 478 frames long.
        TakeCase { "a note starting in the last block", 48000.0, 92638, 512, { { 1, 64, 91200, 92638, 0.5f } } },
        TakeCase { "notes muted at 1 s", 48000.0, kTwoSecondsAt48k, 512, { { 1, 64, 4800, 43200, 0.5f }, { 6, 45, 4800, 43200, 0.5f } } },
        TakeCase { "silence", 48000.0, kTwoSecondsAt48k, 512, {} }));

TEST (RenderedTake, refusesBlocksTooShortForEveryStringToBeAnalysed)
{
    const juce::TemporaryFile take (".wav"), midi (".mid");
    writeTake (take.getFile(), 48000.0, 4800, {});

    for (const auto* blockSize : { "1", "8", "15" })
    {
        const auto run = runRenderer ({ "--block-size", blockSize, take.getFile().getFullPathName(), midi.getFile().getFullPathName() });

        EXPECT_EQ (run.exitCode, kUsageError) << blockSize;
        EXPECT_TRUE (run.output.contains ("at least 16")) << run.output;
        EXPECT_FALSE (midi.getFile().exists()) << blockSize;
    }
}
}
