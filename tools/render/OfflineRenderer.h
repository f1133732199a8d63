#pragma once

#include <JuceHeader.h>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace tonquil::render
{
/** A host that prepares the processor again, as it does when it reactivates it (a new buffer
    size, the plug-in switched off and on): with the first block that starts at or after each
    multiple of every frames, after inactiveFrames of the take that the processor does not hear.
    every = 0 never does. */
struct HostReactivations
{
    std::int64_t every = 0;
    std::int64_t inactiveFrames = 0;
};

/**
    Drives an audio processor the way a host does, but as fast as it can:
    the plug-in's bus layout (eight inputs, stereo output), one prepare, then
    consecutive blocks (of the prepared size, or of the lengths a host that
    splits its blocks would choose; the last one shorter when the take ends
    mid-block), each with an empty MIDI buffer whose generated messages are
    handed on with their frame positions in the take. A host that reactivates
    the processor now and then can be played too: it stops at a block's end,
    lets some of the take go by unheard and prepares the processor again. When
    the take ends, one bypassed block of no frames lets the processor end
    whatever it still sounds, as a host's bypass does; those messages go at the
    take's last frame.
*/
class OfflineRenderer
{
public:
    /** Fills the block (its number of samples is this block's length) with the take's frames from startFrame on. */
    using Source = std::function<void (juce::AudioBuffer<float>& block, std::int64_t startFrame)>;
    /** Receives every message the processor put into a block, in block order. */
    using Sink = std::function<void (const juce::MidiMessage& message, std::int64_t framePosition)>;
    /** Told after every block how many frames are done. */
    using Progress = std::function<void (std::int64_t framesDone)>;
    /** The length of the block that starts at startFrame: 1 up to the prepared block size. */
    using BlockLengths = std::function<int (std::int64_t startFrame)>;

    static constexpr int kNumInputChannels = 8;
    static constexpr int kNumOutputChannels = 2;

    /** The frame that closes a take of that length: its last, or the start of an empty take. */
    static std::int64_t lastFrameOf (std::int64_t totalFrames) { return std::max<std::int64_t> (totalFrames - 1, 0); }

    /** Sets the layout and prepares the processor for blocks of up to blockSize frames; throws
        RenderError when the processor refuses the layout. Without lengths every block is blockSize
        long. */
    OfflineRenderer (juce::AudioProcessor& processor, double sampleRate, int blockSize, BlockLengths lengths = {},
                     HostReactivations reactivations = {});

    void run (std::int64_t totalFrames, const Source& source, const Sink& sink, const Progress& progress = {});

private:
    /** Lets the inactive frames from start on go by unheard, then prepares the processor again;
        returns the frame the next block starts at. */
    std::int64_t reactivate (std::int64_t start, std::int64_t totalFrames, const Source& source);

    void endTake (std::int64_t totalFrames, const Sink& sink);

    juce::AudioProcessor& processor;
    const double sampleRate;
    BlockLengths blockLengths;
    const HostReactivations reactivations;
    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;
};
}
