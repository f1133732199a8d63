#pragma once

#include <juce_graphics/juce_graphics.h>

namespace foleys
{

/** The embedded image of that resource name, from juce::ImageCache; a null image for
    an empty or unknown name. */
juce::Image getNamedImage (const juce::String& resourceName);

} // namespace foleys
