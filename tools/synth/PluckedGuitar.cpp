/*
 * Renders a pickup's string channels from a list of plucks, with one PluckedString per string. The
 * constructor turns each pluck into a start event and a mute event, sorted by frame. render
 * advances the frame counter one sample at a time, and applies each event that is due before that
 * frame's samples are produced.
 */
#include "tools/synth/PluckedGuitar.h"

#include <algorithm>
#include <cmath>

namespace tonquil::synth
{
namespace
{
// Low enough for the low E string tuned a little flat.
constexpr double kLowestFrequency = 70.0;
}

// A uniform range of ±rms·√3 has an RMS of rms: 0.01 gives ±0.0173.
PluckedGuitar::PluckedGuitar (double sampleRate, std::vector<Pluck> plucks, float noiseRms, std::uint32_t seed)
    : hiss (-noiseRms * std::sqrt (3.0f), noiseRms * std::sqrt (3.0f)),
      noise (seed)
{
    for (int s = 1; s <= kNumStrings; ++s)
        strings.emplace_back (sampleRate, kLowestFrequency, seed + static_cast<std::uint32_t> (s));

    for (const auto& pluck : plucks)
    {
        events.push_back ({ pluck.startFrame, pluck.stringNumber, true, noteFrequency (pluck.note), pluck.amplitude });
        events.push_back ({ pluck.startFrame + pluck.lengthFrames, pluck.stringNumber, false, 0.0, 0.0f });
    }

    // A stable sort keeps events on the same frame in the order the plucks were given, with each
    // pluck's start before its own mute.
    std::stable_sort (events.begin(), events.end(), [] (const Event& a, const Event& b) { return a.frame < b.frame; });
}

void PluckedGuitar::startDueEvents()
{
    for (; nextEvent < events.size() && events[nextEvent].frame <= frame; ++nextEvent)
    {
        const auto& event = events[nextEvent];
        auto& string = strings[static_cast<std::size_t> (event.stringNumber - 1)];

        if (event.isPluck)
            string.pluck (event.frequency, event.amplitude);
        else
            string.damp();
    }
}

void PluckedGuitar::render (float* const* channels, int numChannels, int numFrames)
{
    for (int i = 0; i < numFrames; ++i, ++frame)
    {
        startDueEvents();

        for (int s = 1; s <= kNumStrings; ++s)
        {
            const auto sample = strings[static_cast<std::size_t> (s - 1)].nextSample() + hiss (noise);

            // Every string advances and every hiss sample is drawn even when its channel is
            // absent, so the channels that are present do not depend on numChannels.
            if (channelOfString (s) < numChannels)
                channels[channelOfString (s)][i] = sample;
        }
    }
}
}
