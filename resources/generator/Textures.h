#pragma once

#include <juce_graphics/juce_graphics.h>

namespace images
{
    /** The header strip's texture, 800 x 70: fine dark bricks, alpha 11 to 61, over which the
        header's gradient shows through. */
    juce::Image drawBrick();

    /** The body's grain, 800 x 329: black with alpha 0 to 32. */
    juce::Image drawEggshell();

    /** A translucent dark brushed-metal strip, 800 x 71. */
    juce::Image drawGunmetal();

    /** A translucent light blue-grey mottled strip, 800 x 71. */
    juce::Image drawPolaroid();
}
