#pragma once

#include "tools/synth/PluckedString.h"
#include "tools/synth/StandardTuning.h"

#include <cstdint>
#include <random>
#include <vector>

namespace tonquil::synth
{
/** One note: the string is plucked at startFrame and muted lengthFrames later. */
struct Pluck
{
    int stringNumber = 1;
    int note = 64;
    std::int64_t startFrame = 0;
    std::int64_t lengthFrames = 0;
    float amplitude = 0.5f;
};

/**
    Six plucked strings on a divided pickup: renders the eight channels of
    the plug-in's input bus, string N on channel N + 1 (counted from 0), as
    a played sequence of plucks over a faint noise floor. Channels 0 and 1
    are the pass-through pair and are left to the caller.
*/
class PluckedGuitar
{
public:
    static constexpr int kNumChannels = 8;
    static constexpr int channelOfString (int stringNumber) { return stringNumber + 1; }

    /** plucks need not be sorted; noiseRms is the level of the pickup's hiss on every string. */
    PluckedGuitar (double sampleRate, std::vector<Pluck> plucks, float noiseRms, std::uint32_t seed);

    /** Writes the next numFrames of every string channel that exists among numChannels. */
    void render (float* const* channels, int numChannels, int numFrames);

    std::int64_t position() const { return frame; }

private:
    struct Event
    {
        std::int64_t frame;
        int stringNumber;
        bool isPluck;
        double frequency;
        float amplitude;
    };

    void startDueEvents();

    std::vector<PluckedString> strings;
    std::vector<Event> events;
    std::size_t nextEvent = 0;
    std::int64_t frame = 0;
    std::uniform_real_distribution<float> hiss;
    std::minstd_rand noise;
};
}
