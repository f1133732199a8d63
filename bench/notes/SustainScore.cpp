#include "bench/notes/SustainScore.h"

#include "bench/notes/PlayedNote.h"

#include <algorithm>

namespace tonquil::bench
{
SustainScore& SustainScore::operator+= (const SustainScore& other)
{
    played += other.played;
    missed += other.missed;
    noteOns += other.noteOns;
    rightNoteOns += other.rightNoteOns;
    extraNoteOns += other.extraNoteOns;
    shortNotes += other.shortNotes;
    return *this;
}

std::array<SustainScore, synth::kNumStrings> scoreSustain (const std::vector<synth::Pluck>& plucks,
                                                          const std::vector<ReceivedNote>& messages,
                                                          double sampleRate)
{
    const auto shortNoteFrames = SustainScore::kShortNoteSeconds * sampleRate;
    std::array<SustainScore, synth::kNumStrings> scores;

    for (int s = 1; s <= synth::kNumStrings; ++s)
    {
        auto& score = scores[static_cast<std::size_t> (s - 1)];

        for (const auto& [pluck, answers] : playedNotesOnString (s, plucks, messages))
        {
            const auto count = static_cast<int> (answers.size());
            ++score.played;
            score.missed += count == 0 ? 1 : 0;
            score.noteOns += count;
            score.extraNoteOns += std::max (count - 1, 0);

            for (const auto& answer : answers)
            {
                score.rightNoteOns += answer.note == pluck.note ? 1 : 0;

                if (answer.endFrame.has_value()
                    && static_cast<double> (*answer.endFrame - answer.startFrame) < shortNoteFrames)
                    ++score.shortNotes;
            }
        }
    }

    return scores;
}
}
