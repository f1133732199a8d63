/*
 * Pairs each pluck of one string with the notes that the string's channel sounded. The channel's
 * messages become sounded notes, each ended by the channel's next message. Each pluck, sorted by
 * start frame, then collects the notes that start after it, up to and including the next pluck's
 * frame.
 */
#include "bench/notes/PlayedNote.h"

#include <algorithm>
#include <limits>

namespace tonquil::bench
{
namespace
{
std::vector<SoundedNote> soundedNotesOnChannel (int channel, const std::vector<ReceivedNote>& messages)
{
    std::vector<SoundedNote> notes;

    for (const auto& message : messages)
    {
        if (message.channel != channel)
            continue;

        // A string sounds one note at a time, so any message on its channel ends the note before.
        if (! notes.empty() && ! notes.back().endFrame.has_value())
            notes.back().endFrame = message.arrivalFrame;

        // A note-off only closes the note before it, so the notes on a channel never overlap.
        if (message.startsNote())
            notes.push_back ({ message.note, message.arrivalFrame, std::nullopt });
    }

    return notes;
}
}

std::vector<PlayedNote> playedNotesOnString (int stringNumber, const std::vector<synth::Pluck>& plucks,
                                             const std::vector<ReceivedNote>& messages)
{
    std::vector<PlayedNote> played;

    for (const auto& pluck : plucks)
        if (pluck.stringNumber == stringNumber)
            played.push_back ({ pluck, {} });

    std::sort (played.begin(), played.end(),
               [] (const PlayedNote& a, const PlayedNote& b) { return a.pluck.startFrame < b.pluck.startFrame; });

    const auto sounded = soundedNotesOnChannel (channelOfString (stringNumber), messages);

    for (std::size_t i = 0; i < played.size(); ++i)
    {
        const auto from = played[i].pluck.startFrame;
        // The last pluck's window has no end, so it collects every later note on the channel.
        const auto until = i + 1 < played.size() ? played[i + 1].pluck.startFrame : std::numeric_limits<std::int64_t>::max();

        // A note that arrives on the exact frame of a pluck belongs to the pluck before it.
        std::copy_if (sounded.begin(), sounded.end(), std::back_inserter (played[i].answers),
                      [&] (const SoundedNote& n) { return n.startFrame > from && n.startFrame <= until; });
    }

    return played;
}
}
