#pragma once

#include "dsp/PitchTracker.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tonquil
{
/** How many input frames a string's latest decimated samples span, block by block.

    Each block is decimated on its own: a block of count frames gives
    count / D samples spread over all count frames, so blocks of different
    lengths give samples of different spacings, and a frequency measured in
    decimated samples converts to hertz only through the spacing of the
    samples it was measured on. Keeps the last blocks that gave samples, up to
    one per sample of the tracker's frame. Allocates nothing.
*/
class DecimatedSpans
{
    static constexpr int kFrame = PitchTracker::frameSize;

public:
    void clear() noexcept { count = 0; }

    /** Records a block of frames input frames that gave samples > 0 decimated samples. */
    void add(int frames, int samples) noexcept
    {
        newest = (newest + 1) % kFrame;
        spans[static_cast<std::size_t>(newest)] = {frames, samples};
        count = count < kFrame ? count + 1 : kFrame;
    }

    /** Decimated samples per input frame over the latest blocks that together gave a frame of
        samples (all recorded blocks when fewer); fallback when none is recorded. Blocks of equal
        length give exactly samples / frames of one block. */
    float samplesPerFrame(float fallback) const noexcept
    {
        std::int64_t frames = 0;
        std::int64_t samples = 0;
        for (int back = 0; back < count && samples < kFrame; ++back)
        {
            const Span& span = spans[static_cast<std::size_t>((newest - back + kFrame) % kFrame)];
            frames += span.frames;
            samples += span.samples;
        }
        return frames > 0 ? static_cast<float>(samples) / static_cast<float>(frames) : fallback;
    }

private:
    struct Span
    {
        int frames;
        int samples;
    };

    std::array<Span, kFrame> spans{};
    int newest = 0;
    int count = 0;
};
} // namespace tonquil
