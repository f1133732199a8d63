/*
 * Turns each string's plucks and the take's note messages into per-string counts and latencies.
 * playedNotesOnString groups the note-ons that follow each pluck, and scoreDetection judges only
 * the first of them. operator+= merges strings into a total, and the latency methods read the
 * collected milliseconds through percentile.
 */
#include "bench/notes/DetectionScore.h"

#include "bench/notes/Percentile.h"
#include "bench/notes/PlayedNote.h"

#include <algorithm>

namespace tonquil::bench
{
StringScore& StringScore::operator+= (const StringScore& other)
{
    plucks += other.plucks;
    detected += other.detected;
    wrongNote += other.wrongNote;
    missed += other.missed;
    extraNoteOns += other.extraNoteOns;

    // An empty side loses to any value, because value_or makes the other note compete with itself:
    // merging 40 into an empty score gives 40, and merging 40 into 45 gives 40.
    if (other.lowestDetectedNote.has_value())
        lowestDetectedNote = std::min (*other.lowestDetectedNote, lowestDetectedNote.value_or (*other.lowestDetectedNote));

    latenciesMs.insert (latenciesMs.end(), other.latenciesMs.begin(), other.latenciesMs.end());
    return *this;
}

double StringScore::accuracy() const
{
    // Zero plucks give 0 rather than a division by zero.
    return plucks > 0 ? static_cast<double> (detected) / plucks : 0.0;
}

double StringScore::medianLatencyMs() const
{
    // These give NaN when no right note arrived.
    return percentile (latenciesMs, 0.5);
}

double StringScore::percentile90LatencyMs() const
{
    return percentile (latenciesMs, 0.9);
}

std::array<StringScore, synth::kNumStrings> scoreDetection (const std::vector<synth::Pluck>& plucks,
                                                           const std::vector<ReceivedNote>& messages,
                                                           double sampleRate)
{
    std::array<StringScore, synth::kNumStrings> scores;

    for (int s = 1; s <= synth::kNumStrings; ++s)
    {
        auto& score = scores[static_cast<std::size_t> (s - 1)];

        for (const auto& [pluck, answers] : playedNotesOnString (s, plucks, messages))
        {
            ++score.plucks;

            if (answers.empty())
            {
                ++score.missed;
                continue;
            }

            // Every note-on beyond the first counts as extra, whatever note it carries.
            score.extraNoteOns += static_cast<int> (answers.size()) - 1;
            const auto& first = answers.front();

            if (first.note != pluck.note)
            {
                ++score.wrongNote;
                continue;
            }

            // At 48000 Hz, a pluck at frame 1000 answered in a block ending at 3304 gives 2304 /
            // 48000 = 48 ms, within the window.
            const auto latencySeconds = static_cast<double> (first.startFrame - pluck.startFrame) / sampleRate;
            score.latenciesMs.push_back (latencySeconds * 1000.0);

            // A right note that arrives too late still adds its latency but does not count as
            // detected, so latenciesMs can hold more entries than detected.
            if (latencySeconds <= StringScore::kOnsetWindowSeconds)
            {
                ++score.detected;
                score.lowestDetectedNote = std::min (pluck.note, score.lowestDetectedNote.value_or (pluck.note));
            }
        }
    }

    return scores;
}
}
