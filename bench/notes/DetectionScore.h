#pragma once

#include "bench/notes/ReceivedNote.h"
#include "tools/synth/PluckedGuitar.h"

#include <array>
#include <optional>
#include <vector>

namespace tonquil::bench
{
/**
    How one string's plucks came out as MIDI. A pluck counts as detected when
    the first note-on on its string's channel before the string's next pluck
    carries the played note and arrives within 50 ms of the pluck; the latency
    figures cover every pluck whose first note-on carries the played note.
*/
struct StringScore
{
    static constexpr double kOnsetWindowSeconds = 0.05;

    int plucks = 0;
    int detected = 0;
    int wrongNote = 0;
    int missed = 0;
    int extraNoteOns = 0;
    /** The lowest played note among the detected plucks; empty when none was detected. */
    std::optional<int> lowestDetectedNote;
    std::vector<double> latenciesMs;

    /** Adds another string's counts and latencies, for a total over strings. */
    StringScore& operator+= (const StringScore& other);

    double accuracy() const;
    double medianLatencyMs() const;
    double percentile90LatencyMs() const;
};

std::array<StringScore, synth::kNumStrings> scoreDetection (const std::vector<synth::Pluck>& plucks,
                                                           const std::vector<ReceivedNote>& messages,
                                                           double sampleRate);
}
