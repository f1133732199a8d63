#include "tools/render/StandardMidiFileWriter.h"

#include "tools/render/RenderError.h"

#include <cmath>

namespace tonquil::render
{
namespace
{
constexpr int kSingleTrackFileType = 0;
}

StandardMidiFileWriter::StandardMidiFileWriter (double rate) : sampleRate (rate)
{
    track.addEvent (juce::MidiMessage::tempoMetaEvent (kMicrosecondsPerQuarterNote), 0.0);
}

std::int64_t StandardMidiFileWriter::tickOfFrame (std::int64_t framePosition) const
{
    return std::llround (static_cast<double> (framePosition) * kTicksPerSecond / sampleRate);
}

void StandardMidiFileWriter::add (const juce::MidiMessage& message, std::int64_t framePosition)
{
    // A message from a MidiBuffer carries its block's sample position as its time stamp.
    auto stamped = message;
    stamped.setTimeStamp (static_cast<double> (tickOfFrame (framePosition)));
    track.addEvent (stamped);
}

void StandardMidiFileWriter::write (juce::OutputStream& out) const
{
    juce::MidiFile file;
    file.setTicksPerQuarterNote (kTicksPerQuarterNote);
    file.addTrack (track);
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
