#pragma once

#include "bench/notes/ReceivedNote.h"
#include "tools/synth/PluckedGuitar.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tonquil::bench
{
/** A note that a string's channel sounded: from its note-on to the channel's next note message. */
struct SoundedNote
{
    int note;
    std::int64_t startFrame;
    /** Empty when the take ended with the note still sounding. */
    std::optional<std::int64_t> endFrame;
};

/** One pluck and the notes its string's channel started after it, up to and including the
    string's next pluck: a string plays one note at a time, so these are its answers. */
struct PlayedNote
{
    synth::Pluck pluck;
    std::vector<SoundedNote> answers;
};

/** The plucks of one string in the order played, each with its answers; messages in arrival order. */
std::vector<PlayedNote> playedNotesOnString (int stringNumber, const std::vector<synth::Pluck>& plucks,
                                             const std::vector<ReceivedNote>& messages);
}
