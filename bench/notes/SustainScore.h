#pragma once

#include "bench/notes/LevelTrace.h"
#include "bench/notes/ReceivedNote.h"
#include "tools/synth/PluckedGuitar.h"

#include <array>
#include <optional>
#include <vector>

namespace tonquil::bench
{
/**
    How one string's sustained notes came out as MIDI. Each played note owns
    the note-ons that its string's channel sent after its pluck, up to and
    including the string's next pluck. A note held as played is one note-on
    with the played note, ended when the string is muted; a note that the
    analysis loses and finds again comes out as several, most of them short.
    A note that ends well before the mute ended early: the string's level
    then tells whether the string had died away or the analysis lost it.
*/
struct SustainScore
{
    /** A note shorter than this is no played note: it is the analysis losing and finding the string. */
    static constexpr double kShortNoteSeconds = 0.02;
    /** A note that ends more than this before its string is muted ended early. */
    static constexpr double kEarlyEndSeconds = 0.05;

    int played = 0;
    /** Played notes that brought no note-on at all. */
    int missed = 0;
    int noteOns = 0;
    /** Note-ons that carry the note the string was playing. */
    int rightNoteOns = 0;
    /** Note-ons beyond the first of each played note. */
    int extraNoteOns = 0;
    /** Notes that ended within kShortNoteSeconds of their note-on. */
    int shortNotes = 0;
    /** Notes that ended more than kEarlyEndSeconds before their string was muted. */
    int earlyEnds = 0;
    /** For each note that ended early, its string's level when it ended, in dB relative to the
        highest level the string reached from its pluck until then. */
    std::vector<double> earlyEndLevelsDb;

    /** The median of earlyEndLevelsDb; empty when no note ended early. */
    std::optional<double> medianEarlyEndLevelDb() const;

    /** Adds another string's counts, for a total over strings. */
    SustainScore& operator+= (const SustainScore& other);
};

/** levels holds the strings' levels over the same take as the messages. */
std::array<SustainScore, synth::kNumStrings> scoreSustain (const std::vector<synth::Pluck>& plucks,
                                                          const std::vector<ReceivedNote>& messages,
                                                          const LevelTrace& levels, double sampleRate);
}
