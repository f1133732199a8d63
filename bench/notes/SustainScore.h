#pragma once

#include "bench/notes/ReceivedNote.h"
#include "tools/synth/PluckedGuitar.h"

#include <array>
#include <vector>

namespace tonquil::bench
{
/**
    How one string's sustained notes came out as MIDI. Each played note owns
    the note-ons that its string's channel sent after its pluck, up to and
    including the string's next pluck. A note held as played is one note-on
    with the played note; a note that the analysis loses and finds again
    comes out as several, most of them short.
*/
struct SustainScore
{
    /** A note shorter than this is no played note: it is the analysis losing and finding the string. */
    static constexpr double kShortNoteSeconds = 0.02;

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

    /** Adds another string's counts, for a total over strings. */
    SustainScore& operator+= (const SustainScore& other);
};

std::array<SustainScore, synth::kNumStrings> scoreSustain (const std::vector<synth::Pluck>& plucks,
                                                          const std::vector<ReceivedNote>& messages,
                                                          double sampleRate);
}
