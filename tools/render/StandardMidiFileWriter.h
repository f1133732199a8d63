#pragma once

#include <JuceHeader.h>

#include <array>
#include <cstdint>

namespace tonquil::render
{
/**
    Collects MIDI messages stamped with frame positions and writes them as a
    standard MIDI file of type 0: one track at a fixed 120 beats per minute,
    so a tick is a fixed slice of time (1/1920 s) and every frame position
    maps to the tick nearest to it.
*/
class StandardMidiFileWriter
{
public:
    static constexpr int kTicksPerQuarterNote = 960;
    static constexpr int kMicrosecondsPerQuarterNote = 500000;
    static constexpr double kTicksPerSecond = kTicksPerQuarterNote * 1.0e6 / kMicrosecondsPerQuarterNote;

    explicit StandardMidiFileWriter (double sampleRate);

    /** Messages at the same position keep the order in which they were added. A note's end that
        falls on the tick of its note-on goes one tick later. */
    void add (const juce::MidiMessage& message, std::int64_t framePosition);

    /**
        Ends the track at that position, so that the file lasts as long as the
        take; a track whose last message comes later ends with that message,
        as does a track never given an end.
    */
    void endTrackAt (std::int64_t framePosition);

    std::int64_t tickOfFrame (std::int64_t framePosition) const;
    int numEvents() const { return track.getNumEvents(); }

    void write (juce::OutputStream& out) const;

    /** Replaces the file; throws RenderError when it cannot be written. */
    void write (const juce::File& file) const;

private:
    static constexpr int kChannels = 16;
    static constexpr int kNotes = 128;
    static constexpr std::int64_t kSilent = -1;

    double sampleRate;
    juce::MidiMessageSequence track;
    std::int64_t endTick = 0;
    /** The tick of each channel's and note's sounding note-on (channel − 1) × 128 + note, or kSilent. */
    std::array<std::int64_t, kChannels * kNotes> noteOnTicks;
};
}
