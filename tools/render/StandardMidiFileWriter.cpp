#include "tools/render/StandardMidiFileWriter.h"

#include "tools/render/RenderError.h"

#include <algorithm>
#include <cmath>

namespace tonquil::render
{
namespace
{
constexpr int kSingleTrackFileType = 0;
}

StandardMidiFileWriter::StandardMidiFileWriter (double rate) : sampleRate (rate)
{
    noteOnTicks.fill (kSilent);
    track.addEvent (juce::MidiMessage::tempoMetaEvent (kMicrosecondsPerQuarterNote), 0.0);
}

std::int64_t StandardMidiFileWriter::tickOfFrame (std::int64_t framePosition) const
{
    return std::llround (static_cast<double> (framePosition) * kTicksPerSecond / sampleRate);
}

void StandardMidiFileWriter::add (const juce::MidiMessage& message, std::int64_t framePosition)
{
    auto tick = tickOfFrame (framePosition);

    if (message.isNoteOnOrOff())
    {
        auto& noteOnTick = noteOnTicks[static_cast<std::size_t> ((message.getChannel() - 1) * kNotes + message.getNoteNumber())];

        // Readers put a note's end before a note-on of the same tick, so that a repeated note
        // restarts; a note that started on this tick would then never end.
        if (message.isNoteOff() && tick == noteOnTick)
            ++tick;

        noteOnTick = message.isNoteOn() ? tick : kSilent;
    }

    // A message from a MidiBuffer carries its block's sample position as its time stamp.
    auto stamped = message;
    stamped.setTimeStamp (static_cast<double> (tick));
    track.addEvent (stamped);
}

void StandardMidiFileWriter::endTrackAt (std::int64_t framePosition)
{
    endTick = tickOfFrame (framePosition);
}

void StandardMidiFileWriter::write (juce::OutputStream& out) const
{
    // JUCE ends a track that holds no end of its own at its last message.
    auto end = juce::MidiMessage::endOfTrack();
    end.setTimeStamp (std::max (static_cast<double> (endTick), track.getEndTime()));
    auto closed = track;
    closed.addEvent (end);

    juce::MidiFile file;
    file.setTicksPerQuarterNote (kTicksPerQuarterNote);
    file.addTrack (closed);
    file.writeTo (out, kSingleTrackFileType);
}

void StandardMidiFileWriter::write (const juce::File& file) const
{
    const auto name = file.getFullPathName().toStdString();
    juce::FileOutputStream out (file);

    if (! out.openedOk())
        throw RenderError ("cannot write '" + name + "': " + out.getStatus().getErrorMessage().toStdString());

    out.setPosition (0);
    out.truncate();
    write (out);
    out.flush();

    if (out.getStatus().failed())
        throw RenderError ("writing '" + name + "' failed: " + out.getStatus().getErrorMessage().toStdString());
}
}
