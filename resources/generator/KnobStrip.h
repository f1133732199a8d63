#pragma once

#include <juce_graphics/juce_graphics.h>

namespace images
{
    constexpr int kKnobFrames = 128;
    constexpr int kKnobFrameSize = 120;

    /** The gain knob's film strip, 120 x 15360: 128 frames of a turquoise knob stacked from
        top to bottom, the pointer turning clockwise from lower left (frame 0, the minimum)
        through straight up (frame 64) to lower right (frame 127, the maximum). */
    juce::Image drawKnobStrip();
}
