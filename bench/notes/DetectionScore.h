#pragma once

#include "tools/synth/PluckedGuitar.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tonquil::bench
{
/** A note-on (velocity above 0) as the host receives it: with the block that carries it, at the block's end. */
struct ReceivedNoteOn
{
    int channel;
    int note;
    std::int64_t arrivalFrame;
};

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
    std::vector<double> latenciesMs;

    double accuracy() const;
    double medianLatencyMs() const;
    double percentile90LatencyMs() const;
};

/** The MIDI channel the processor gives a string: 8 minus its number. */
constexpr int channelOfString (int stringNumber) { return 8 - stringNumber; }

std::array<StringScore, synth::kNumStrings> scoreDetection (const std::vector<synth::Pluck>& plucks,
                                                           const std::vector<ReceivedNoteOn>& noteOns,
                                                           double sampleRate);
}
