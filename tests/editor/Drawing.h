#pragma once

#include "tests/support/Snapshot.h"

#include <JuceHeader.h>

// What a component draws, as pixels, and the pixels a given text should come out as, so that a test
// can say "this readout shows 42 in light grey" without knowing how the component paints.
namespace drawing
{
using tonquil::test::snapshotOf;

/** The readouts' drawing: light grey fitted text, centred, at most three lines, on nothing. */
inline juce::Image readoutText (const juce::String& text, int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xffe2e2e2));
    g.drawFittedText (text, 0, 0, width, height, juce::Justification::centred, 3);
    return image;
}

/** The About window's lines: near-white text at height 16, centred on black, ellipsis when too long. */
inline juce::Image aboutLine (const juce::String& text, int width, int height, bool ellipsis = true)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff000000));
    g.setColour (juce::Colour (0xfff5f5f5));
    g.setFont (16.0f);
    g.drawText (text, juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height),
                juce::Justification::centred, ellipsis);
    return image;
}

inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

/** Writes the image into the test's build folder. */
inline void savePng (const juce::Image& image, const juce::String& fileName)
{
    tonquil::test::writePng (image, juce::File (TONQUIL_SNAPSHOT_DIR).getChildFile (fileName));
}
}
