#pragma once

#include <juce_graphics/juce_graphics.h>

namespace images
{
    constexpr int kSwitchFrameWidth = 60;
    constexpr int kSwitchFrameHeight = 20;

    /** The on/off switch's film strip, 60 x 40: a slide switch with a lamp at its right end,
        off with the lamp dark in the upper frame, on with the lamp lit green in the lower one. */
    juce::Image drawSwitchStrip();
}
