#pragma once

#include <JuceHeader.h>
#include <benchmark/benchmark.h>

namespace tonquil::bench
{
/** Eight channels as the plug-in's input bus carries them: every string plucked in turn up its
    neck, so that notes start, sound and end all the time, over the pickup's hiss. */
juce::AudioBuffer<float> renderPlayedTake (double sampleRate);

/** Copies the take's next block into block, wrapping round at its end; position is the frame
    to start from and moves on by one block. The processor overwrites the string channels, so
    every block starts from a fresh copy. */
void copyNextBlock (const juce::AudioBuffer<float>& take, juce::AudioBuffer<float>& block, int& position);

/** Sets the "realtime_x" (seconds of audio per CPU second, on one core) and "time_per_frame"
    (CPU seconds per frame of all channels) counters from the frames that the benchmark's
    iterations processed. */
void reportFrameRate (benchmark::State& state, double sampleRate, int blockSize);
}
