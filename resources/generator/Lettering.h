#pragma once

#include <juce_graphics/juce_graphics.h>

namespace images
{
    /** The logo, 610 x 174: the lettering "Tonquil" over a plucked string's wave, on a
        transparent background. */
    juce::Image drawLogo();

    /** The application icon, 1024 x 1024: the lettering on a black rounded square. */
    juce::Image drawIcon();
}
