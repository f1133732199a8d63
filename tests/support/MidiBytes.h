#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <ostream>
#include <vector>

/** One MIDI event as it leaves a block: its raw bytes and its sample position. */
struct MidiBytes
{
    std::vector<std::uint8_t> bytes;
    int samplePosition = 0;

    bool operator== (const MidiBytes& other) const
    {
        return bytes == other.bytes && samplePosition == other.samplePosition;
    }

    std::uint8_t status() const { return bytes.empty() ? std::uint8_t {} : bytes.front(); }
    int channel() const { return (status() & 0x0F) + 1; }
    bool isNoteOn() const { return (status() & 0xF0) == 0x90 && bytes.size() == 3 && bytes[2] > 0; }
    bool isNoteEnd() const { return (status() & 0xF0) == 0x90 && bytes.size() == 3 && bytes[2] == 0; }
    bool isPitchWheel() const { return (status() & 0xF0) == 0xE0; }
    int note() const { return bytes.at (1); }
    int pitchWheelValue() const { return bytes.at (1) | (bytes.at (2) << 7); }
};

inline void PrintTo (const MidiBytes& event, std::ostream* os)
{
    *os << "[";
    for (const auto byte : event.bytes)
        *os << " " << std::hex << static_cast<int> (byte) << std::dec;
    *os << " ] @" << event.samplePosition;
}

using MidiEvents = std::vector<MidiBytes>;

inline MidiEvents eventsOf (const juce::MidiBuffer& buffer)
{
    MidiEvents events;
    for (const auto metadata : buffer)
        events.push_back ({ { metadata.data, metadata.data + metadata.numBytes }, metadata.samplePosition });
    return events;
}

// Messages at sample position 0 on a channel counted from 1, as a receiver reads them.
inline MidiBytes noteOn (int channel, int note, int velocity)
{
    return { { static_cast<std::uint8_t> (0x90 + channel - 1), static_cast<std::uint8_t> (note), static_cast<std::uint8_t> (velocity) } };
}

inline MidiBytes noteEnd (int channel, int note) { return noteOn (channel, note, 0); }

inline MidiBytes controller (int channel, int number, int value)
{
    return { { static_cast<std::uint8_t> (0xB0 + channel - 1), static_cast<std::uint8_t> (number), static_cast<std::uint8_t> (value) } };
}

inline MidiBytes volume (int channel, int value) { return controller (channel, 7, value); }
inline MidiBytes brightness (int channel, int value) { return controller (channel, 74, value); }

inline MidiBytes pressure (int channel, int value)
{
    return { { static_cast<std::uint8_t> (0xD0 + channel - 1), static_cast<std::uint8_t> (value) } };
}

inline MidiBytes pitchWheel (int channel, int value)
{
    return { { static_cast<std::uint8_t> (0xE0 + channel - 1), static_cast<std::uint8_t> (value & 0x7F), static_cast<std::uint8_t> ((value >> 7) & 0x7F) } };
}

/** The MIDI channel of a string's messages: 8 minus its number. */
constexpr int midiChannelOfString (int stringNumber) { return 8 - stringNumber; }

/** The note-ons and note ends on one channel among messages heard with their time, in order. */
template <typename Heard>
struct NotesHeard
{
    std::vector<Heard> starts;
    std::vector<Heard> ends;
};

/** Heard is any record with a MidiBytes member named message. */
template <typename Heard>
NotesHeard<Heard> notesOnChannel (const std::vector<Heard>& heard, int channel)
{
    NotesHeard<Heard> notes;
    for (const auto& event : heard)
    {
        if (event.message.channel() != channel)
            continue;
        if (event.message.isNoteOn())
            notes.starts.push_back (event);
        if (event.message.isNoteEnd())
            notes.ends.push_back (event);
    }
    return notes;
}
