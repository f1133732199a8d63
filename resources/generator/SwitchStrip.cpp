/*
 * Draws the on/off switch's film strip: two 60 by 20 frames, off above and on below, each a slide
 * switch with a lamp to its right. drawSwitchStrip moves the origin and clip to each frame in
 * turn, then calls drawSlide and then drawLamp. Both helpers work in frame-local coordinates and
 * use the on flag to choose their colours and which end the thumb sits at. around turns a centre
 * and radius into the bounding square that JUCE's ellipse calls take.
 */
#include "SwitchStrip.h"

namespace
{
    // Spans x 3 to 37 and y 4 to 16, centred on y 10 like the lamp.
    const juce::Rectangle<float> kTrack { 3.0f, 4.0f, 34.0f, 12.0f };
    // Larger than the track's half-height of 6, so the thumb stands proud of the track; it spans y
    // 2.5 to 17.5.
    constexpr float kThumbRadius = 7.5f;
    const juce::Point<float> kLampCentre { 50.0f, 10.0f };
    // The bezel shows as a 1.8-pixel ring around the 5.2-pixel lamp.
    constexpr float kBezelRadius = 7.0f;
    constexpr float kLampRadius = 5.2f;
    // At 9.8 the glow reaches x 40.2 to 59.8 and y 0.2 to 19.8, just inside the frame.
    constexpr float kGlowRadius = 9.8f;

    const juce::Colour kTrackOffTop { 0xff0b1c24 }, kTrackOffBottom { 0xff1f3e4b };
    const juce::Colour kTrackOnTop { 0xff0a4a22 }, kTrackOnBottom { 0xff1f9448 };
    const juce::Colour kThumbTop { 0xfff7f8f5 }, kThumbBottom { 0xffaab2b8 };
    const juce::Colour kBezel { 0xff161b20 };
    const juce::Colour kLampOffLight { 0xff44554a }, kLampOffDark { 0xff0c140f };
    const juce::Colour kLampOnCore { 0xffe4ffe8 }, kLampOn { 0xff3ef06c }, kLampOnEdge { 0xff129e3a };
    const juce::Colour kGlow { 0xa040ff78 };

    juce::Rectangle<float> around (juce::Point<float> centre, float radius)
    {
        return { centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius };
    }

    void drawSlide (juce::Graphics& g, bool on)
    {
        // 6, half the track's height, so both ends are full semicircles.
        const auto corner = kTrack.getHeight() / 2.0f;
        g.setGradientFill (juce::ColourGradient (on ? kTrackOnTop : kTrackOffTop, 0.0f, kTrack.getY(),
                                                 on ? kTrackOnBottom : kTrackOffBottom, 0.0f, kTrack.getBottom(), false));
        g.fillRoundedRectangle (kTrack, corner);
        g.setColour (juce::Colours::white.withAlpha (0.3f));
        g.drawRoundedRectangle (kTrack.reduced (0.5f), corner, 1.0f);

        // The thumb sits over the centre of one rounded end: x 9 when off, x 31 when on.
        const juce::Point<float> thumbCentre { on ? kTrack.getRight() - corner : kTrack.getX() + corner, kTrack.getCentreY() };
        juce::Path thumb;
        thumb.addEllipse (around (thumbCentre, kThumbRadius));
        // The shadow goes first so that the thumb covers its own part of it.
        juce::DropShadow (juce::Colours::black.withAlpha (0.55f), 3, { 0, 1 }).drawForPath (g, thumb);
        g.setGradientFill (juce::ColourGradient (kThumbTop, 0.0f, thumbCentre.y - kThumbRadius,
                                                 kThumbBottom, 0.0f, thumbCentre.y + kThumbRadius, false));
        g.fillPath (thumb);
        g.setColour (juce::Colours::black.withAlpha (0.4f));
        g.strokePath (thumb, juce::PathStrokeType (0.8f));
    }

    void drawLamp (juce::Graphics& g, bool on)
    {
        if (on)
        {
            // A radial fill runs from the glow colour at the lamp's centre to clear at
            // kGlowRadius. It is drawn first, so the bezel covers its middle and only a halo
            // shows.
            g.setGradientFill (juce::ColourGradient (kGlow, kLampCentre, kGlow.withAlpha (0.0f),
                                                     { kLampCentre.x + kGlowRadius, kLampCentre.y }, true));
            g.fillEllipse (around (kLampCentre, kGlowRadius));
        }

        g.setColour (kBezel);
        g.fillEllipse (around (kLampCentre, kBezelRadius));

        const juce::Point<float> highlight { kLampCentre.x - 1.5f, kLampCentre.y - 1.8f };
        // Radial from a point up and to the left of the centre out to the lamp's lower right, so
        // the lamp looks lit from the upper left.
        juce::ColourGradient lamp (on ? kLampOnCore : kLampOffLight, highlight,
                                   on ? kLampOnEdge : kLampOffDark, { kLampCentre.x + kLampRadius, kLampCentre.y + 1.0f }, true);
        if (on)
            lamp.addColour (0.45, kLampOn);

        g.setGradientFill (lamp);
        g.fillEllipse (around (kLampCentre, kLampRadius));

        g.setColour (juce::Colours::white.withAlpha (on ? 0.7f : 0.3f));
        // A small specular dot, brighter when the lamp is lit.
        g.fillEllipse (around ({ kLampCentre.x - 1.8f, kLampCentre.y - 2.2f }, 1.4f));
    }
}

namespace images
{
    juce::Image drawSwitchStrip()
    {
        juce::Image strip (juce::Image::ARGB, kSwitchFrameWidth, 2 * kSwitchFrameHeight, true);
        juce::Graphics g (strip);

        for (const bool on : { false, true })
        {
            const juce::Graphics::ScopedSaveState frameState (g);
            // Off at the top, on below.
            g.setOrigin (0, on ? kSwitchFrameHeight : 0);
            // The clip stops the thumb's shadow from reaching the other frame.
            g.reduceClipRegion (0, 0, kSwitchFrameWidth, kSwitchFrameHeight);
            drawSlide (g, on);
            drawLamp (g, on);
        }

        return strip;
    }
}
