/*
 * Draws the gain knob's film strip: one 120-pixel square frame per pointer position, stacked down
 * a single image. drawKnobStrip walks the frames, turns each frame index into a pointer angle with
 * pointerAngle, and paints the frame in three layers: the scale arc behind, then the body with its
 * turning grooves, then the pointer on top. Every drawing helper works in frame-local coordinates
 * centred on kCentre, with angles in radians clockwise from straight up. For that reason
 * drawKnobStrip must move the origin and clip to each frame before calling them.
 */
#include "KnobStrip.h"

#include <cmath>

namespace
{
    // 60 for a 120-pixel frame; every radius below is measured from this point.
    constexpr float kCentre = images::kKnobFrameSize / 2.0f;

    // The pointer sweeps 135 degrees to either side of straight up; the frame
    // in the middle of the strip points exactly up, so both halves of the
    // sweep are spread over their own frames.
    constexpr float kHalfSweep = juce::MathConstants<float>::pi * 0.75f;
    // Frame 64 of 128.
    constexpr int kUpFrame = images::kKnobFrames / 2;

    // With the 8-pixel glow stroke the arc reaches 57 pixels out, inside the frame's half-width of
    // 60.
    constexpr float kTrackRadius = 53.0f;
    constexpr float kSkirtRadius = 44.0f;
    constexpr float kCapRadius = 37.0f;
    constexpr float kPointerInner = 11.0f;
    constexpr float kPointerOuter = 32.0f;
    // Grooves are 9 degrees apart.
    constexpr int kGrooves = 40;

    const juce::Colour kTrack { 0x9904202e };
    const juce::Colour kValueGlow { 0x5560fff0 };
    const juce::Colour kValue { 0xff8afff4 };
    const juce::Colour kSkirtLight { 0xff2c9793 };
    const juce::Colour kSkirtDark { 0xff05323a };
    const juce::Colour kCapLight { 0xff9af8ee };
    const juce::Colour kCapDark { 0xff0c9a95 };
    const juce::Colour kPointer { 0xfffbfffe };

    /** Radians clockwise from straight up. */
    float pointerAngle (int frame)
    {
        // Frames 0 to 64 share 64 steps and frames 65 to 127 share 63, so both ends land exactly
        // on the sweep: frame 0 gives -0.75π, frame 64 gives 0 and frame 127 gives +0.75π.
        const auto steps = frame <= kUpFrame ? kUpFrame : images::kKnobFrames - 1 - kUpFrame;
        return kHalfSweep * static_cast<float> (frame - kUpFrame) / static_cast<float> (steps);
    }

    juce::Point<float> onCircle (float radius, float angle)
    {
        // Screen y grows downwards, hence the minus. Angle 0 gives (60, 60 - radius), straight
        // above the centre, and a positive angle moves clockwise.
        return { kCentre + radius * std::sin (angle), kCentre - radius * std::cos (angle) };
    }

    juce::Path circle (float radius)
    {
        juce::Path path;
        path.addEllipse (kCentre - radius, kCentre - radius, 2.0f * radius, 2.0f * radius);
        return path;
    }

    void drawScale (juce::Graphics& g, float angle)
    {
        const juce::PathStrokeType thin (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

        juce::Path track;
        // JUCE measures arc angles clockwise from twelve o'clock, the same convention as
        // pointerAngle, so these bounds match the pointer's sweep.
        track.addCentredArc (kCentre, kCentre, kTrackRadius, kTrackRadius, 0.0f, -kHalfSweep, kHalfSweep, true);
        g.setColour (kTrack);
        g.strokePath (track, thin);

        juce::Path value;
        // The lit part runs from the minimum to the pointer. The wide translucent stroke goes
        // first so that the narrow bright one sits on top of it.
        value.addCentredArc (kCentre, kCentre, kTrackRadius, kTrackRadius, 0.0f, -kHalfSweep, angle, true);
        g.setColour (kValueGlow);
        g.strokePath (value, juce::PathStrokeType (8.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (kValue);
        g.strokePath (value, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    void drawBody (juce::Graphics& g, float angle)
    {
        const auto skirt = circle (kSkirtRadius);
        // The shadow is drawn before the fill so that the skirt covers its own part of it.
        juce::DropShadow (juce::Colours::black.withAlpha (0.6f), 9, { 0, 4 }).drawForPath (g, skirt);

        // Lit from the top and dark at the bottom, whatever the angle.
        g.setGradientFill (juce::ColourGradient (kSkirtLight, kCentre, kCentre - kSkirtRadius,
                                                 kSkirtDark, kCentre, kCentre + kSkirtRadius, false));
        g.fillPath (skirt);

        // The grip's grooves turn with the knob; the light stays where it is.
        g.setColour (juce::Colours::black.withAlpha (0.3f));
        for (int groove = 0; groove < kGrooves; ++groove)
        {
            // Groove n sits n times 9 degrees past the pointer angle.
            const auto grooveAngle = angle + juce::MathConstants<float>::twoPi * static_cast<float> (groove) / kGrooves;
            // Each groove runs from just outside the cap to just inside the skirt's edge; the cap
            // drawn next hides anything nearer the centre.
            g.drawLine ({ onCircle (kCapRadius + 1.5f, grooveAngle), onCircle (kSkirtRadius - 0.5f, grooveAngle) }, 1.4f);
        }

        const auto cap = circle (kCapRadius);
        juce::DropShadow (juce::Colours::black.withAlpha (0.45f), 4, { 0, 2 }).drawForPath (g, cap);
        g.setGradientFill (juce::ColourGradient (kCapLight, kCentre - kCapRadius * 0.7f, kCentre - kCapRadius * 0.7f,
                                                 kCapDark, kCentre + kCapRadius * 0.7f, kCentre + kCapRadius * 0.7f, false));
        g.fillPath (cap);

        // A radial fill (the last argument) centred up and to the left of the centre fades to
        // clear over one cap radius, laying a soft highlight over the cap's diagonal gradient.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.5f), kCentre - 12.0f, kCentre - 14.0f,
                                                 juce::Colours::white.withAlpha (0.0f), kCentre - 12.0f + kCapRadius, kCentre - 14.0f, true));
        g.fillPath (cap);

        // The rim is light at the top and dark at the bottom, like the skirt.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.6f), kCentre, kCentre - kCapRadius,
                                                 juce::Colours::black.withAlpha (0.25f), kCentre, kCentre + kCapRadius, false));
        g.strokePath (cap, juce::PathStrokeType (1.2f));
    }

    void drawPointer (juce::Graphics& g, float angle)
    {
        juce::Path shape;
        shape.startNewSubPath (onCircle (kPointerInner, angle));
        // A line along the pointer angle from 11 to 32 pixels out, well within the cap's 37.
        shape.lineTo (onCircle (kPointerOuter, angle));

        g.setColour (juce::Colours::black.withAlpha (0.35f));
        // The wider dark copy, shifted one pixel down, serves as the pointer's shadow.
        g.strokePath (shape, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                      juce::AffineTransform::translation (0.0f, 1.0f));
        g.setColour (kPointer);
        g.strokePath (shape, juce::PathStrokeType (4.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

namespace images
{
    juce::Image drawKnobStrip()
    {
        // 120 by 15360, cleared to transparent by the last argument.
        juce::Image strip (juce::Image::ARGB, kKnobFrameSize, kKnobFrameSize * kKnobFrames, true);
        juce::Graphics g (strip);

        for (int frame = 0; frame < kKnobFrames; ++frame)
        {
            // setOrigin is relative to the current origin. Without restoring the saved state, each
            // frame would be offset from the previous one and each clip would narrow the last.
            const juce::Graphics::ScopedSaveState frameState (g);
            g.setOrigin (0, frame * kKnobFrameSize);
            // The clip keeps shadows and glows from spilling into neighbouring frames.
            g.reduceClipRegion (0, 0, kKnobFrameSize, kKnobFrameSize);

            const auto angle = pointerAngle (frame);
            drawScale (g, angle);
            drawBody (g, angle);
            drawPointer (g, angle);
        }

        return strip;
    }
}
