/*
 * Scores sustained notes string by string. Each pluck's note-ons, as grouped by
 * playedNotesOnString, are counted and timed against the pluck's mute frame. For notes that end
 * early, the LevelTrace shows how far the string had faded. operator+= merges strings into a
 * total.
 */
#include "bench/notes/SustainScore.h"

#include "bench/notes/Percentile.h"
#include "bench/notes/PlayedNote.h"

#include <algorithm>
#include <cmath>

namespace tonquil::bench
{
std::optional<double> SustainScore::medianEarlyEndLevelDb() const
{
    // When no note ended early, this returns an empty value rather than NaN, and the table prints
    // a dash.
    if (earlyEndLevelsDb.empty())
        return std::nullopt;

    return percentile (earlyEndLevelsDb, 0.5);
}

SustainScore& SustainScore::operator+= (const SustainScore& other)
{
    played += other.played;
    missed += other.missed;
    noteOns += other.noteOns;
    rightNoteOns += other.rightNoteOns;
    extraNoteOns += other.extraNoteOns;
    shortNotes += other.shortNotes;
    earlyEnds += other.earlyEnds;
    earlyEndLevelsDb.insert (earlyEndLevelsDb.end(), other.earlyEndLevelsDb.begin(), other.earlyEndLevelsDb.end());
    return *this;
}

std::array<SustainScore, synth::kNumStrings> scoreSustain (const std::vector<synth::Pluck>& plucks,
                                                          const std::vector<ReceivedNote>& messages,
                                                          const LevelTrace& levels, double sampleRate)
{
    const auto shortNoteFrames = SustainScore::kShortNoteSeconds * sampleRate;
    const auto earlyEndFrames = SustainScore::kEarlyEndSeconds * sampleRate;
    std::array<SustainScore, synth::kNumStrings> scores;

    for (int s = 1; s <= synth::kNumStrings; ++s)
    {
        auto& score = scores[static_cast<std::size_t> (s - 1)];

        for (const auto& [pluck, answers] : playedNotesOnString (s, plucks, messages))
        {
            const auto count = static_cast<int> (answers.size());
            // In the chord take, every string of a chord shares this mute frame.
            const auto muteFrame = pluck.startFrame + pluck.lengthFrames;
            ++score.played;
            score.missed += count == 0 ? 1 : 0;
            score.noteOns += count;
            score.extraNoteOns += std::max (count - 1, 0);

            for (const auto& answer : answers)
            {
                score.rightNoteOns += answer.note == pluck.note ? 1 : 0;

                // A note still sounding at the take's end has no length, so it counts only as a
                // right or wrong note-on.
                if (! answer.endFrame.has_value())
                    continue;

                const auto endFrame = *answer.endFrame;

                if (static_cast<double> (endFrame - answer.startFrame) < shortNoteFrames)
                    ++score.shortNotes;

                // At 48000 Hz, a note that ends 2400 frames or fewer before the mute is on time;
                // any earlier end counts as early.
                if (static_cast<double> (muteFrame - endFrame) > earlyEndFrames)
                {
                    ++score.earlyEnds;
                    const auto attack = levels.peakBetween (s, pluck.startFrame, endFrame);
                    const auto atEnd = levels.levelAt (s, endFrame);
                    // A negative value means the string was quieter at the note's end than at its
                    // peak: -20 dB is a tenth of the peak.
                    score.earlyEndLevelsDb.push_back (20.0 * std::log10 (static_cast<double> (atEnd) / static_cast<double> (attack)));
                }
            }
        }
    }

    return scores;
}
}
