#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tonquil::test
{
/** What the component draws, at its own size and a scale of one. */
inline juce::Image snapshotOf (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

/** Replaces the file with the image as a PNG, for a person to look at after the run. */
inline void writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}
}
