/*
 * Draws the product lettering with a decaying sine wave under it, for both the logo and the
 * application icon. drawLettering splits the area it is given into a text band and a wave band and
 * builds both shapes as filled paths. It then drops a shadow under each and fills them, scaling
 * stroke and shadow sizes to the area's height. drawLogo and drawIcon differ only in the image
 * size, the background and the area they hand to drawLettering.
 */
#include "Lettering.h"

#include <cmath>

namespace
{
    constexpr auto kProductName = "Tonquil";
    constexpr auto kTypeface = "DejaVu Sans";

    // The lettering takes the upper part of its area, the string's wave the rest.
    constexpr float kTextShare = 0.74f;
    // The wave swings 7.5 times across its band, and its envelope falls to e^-3.2, about 4 per
    // cent, at the right end.
    constexpr float kWaveCycles = 7.5f;
    constexpr float kWaveDecay = 3.2f;
    // 400 segments, so 401 points.
    constexpr int kWaveSteps = 400;

    const juce::Colour kTextTop { 0xffffffff }, kTextBottom { 0xffc4fbf5 };
    const juce::Colour kWave { 0xff52f2e4 };

    juce::Path letteringPath (juce::Rectangle<float> area)
    {
        juce::GlyphArrangement glyphs;
        // Laid out at an arbitrary 100-point size; only the shape matters, because the path is
        // scaled to the area next.
        glyphs.addLineOfText (juce::Font (kTypeface, 100.0f, juce::Font::bold), kProductName, 0.0f, 0.0f);

        juce::Path path;
        glyphs.createPath (path);
        // Scaled to fit with its proportions kept and centred, so the text fills the area's width
        // or height, whichever is tighter.
        path.applyTransform (path.getTransformToScaleToFit (area, true, juce::Justification::centred));
        return path;
    }

    // A plucked string: a sine that dies away from left to right.
    juce::Path wavePath (juce::Rectangle<float> area)
    {
        juce::Path path;

        for (int step = 0; step <= kWaveSteps; ++step)
        {
            const auto t = static_cast<float> (step) / kWaveSteps;
            // swing stays within -1 to 1, so the wave never leaves its band; at t = 0 it starts on
            // the centre line.
            const auto swing = std::exp (-kWaveDecay * t) * std::sin (juce::MathConstants<float>::twoPi * kWaveCycles * t);
            // Subtracting makes a positive swing go up on screen.
            const juce::Point<float> point { area.getX() + t * area.getWidth(), area.getCentreY() - 0.5f * area.getHeight() * swing };

            if (step == 0)
                path.startNewSubPath (point);
            else
                path.lineTo (point);
        }

        return path;
    }

    void drawLettering (juce::Graphics& g, juce::Rectangle<float> area)
    {
        auto textArea = area;
        // For the logo's 586 by 156 area, the wave band is the bottom 40.56 pixels, inset 11.72
        // pixels at each side, which leaves 115.44 pixels of height for the text.
        const auto waveArea = textArea.removeFromBottom (area.getHeight() * (1.0f - kTextShare)).reduced (area.getWidth() * 0.02f, 0.0f);
        // The sizes below are given for a 100-pixel-tall area. For the logo, scale is 1.56, so the
        // wave's stroke is about 5 pixels wide.
        const auto scale = area.getHeight() / 100.0f;

        const auto text = letteringPath (textArea);
        juce::Path wave;
        // The wave is turned into an outline so that it can be shadowed and filled the same way as
        // the glyphs.
        juce::PathStrokeType (3.2f * scale, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (wave, wavePath (waveArea));

        const juce::DropShadow shadow (juce::Colours::black.withAlpha (0.55f), juce::roundToInt (4.0f * scale), { 0, juce::roundToInt (2.0f * scale) });
        // Both shadows are drawn before either fill, so neither shape's shadow falls over the
        // other.
        shadow.drawForPath (g, text);
        shadow.drawForPath (g, wave);

        g.setGradientFill (juce::ColourGradient (kTextTop, 0.0f, textArea.getY(), kTextBottom, 0.0f, textArea.getBottom(), false));
        g.fillPath (text);
        g.setColour (kWave);
        g.fillPath (wave);
    }
}

namespace images
{
    juce::Image drawLogo()
    {
        juce::Image logo (juce::Image::ARGB, 610, 174, true);
        juce::Graphics g (logo);
        // Leaves a 12-pixel margin at the sides, 8 pixels above and 10 below.
        drawLettering (g, { 12.0f, 8.0f, 586.0f, 156.0f });
        return logo;
    }

    juce::Image drawIcon()
    {
        constexpr float size = 1024.0f;
        constexpr float inset = 40.0f;
        constexpr float corner = 190.0f;

        juce::Image icon (juce::Image::ARGB, static_cast<int> (size), static_cast<int> (size), true);
        juce::Graphics g (icon);

        const juce::Rectangle<float> square { inset, inset, size - 2.0f * inset, size - 2.0f * inset };
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1c2126), 0.0f, square.getY(),
                                                 juce::Colours::black, 0.0f, square.getBottom(), false));
        g.fillRoundedRectangle (square, corner);
        g.setColour (kWave.withAlpha (0.35f));
        // The 6-pixel stroke is centred 3 pixels inside the square, so the outline lies wholly
        // within its edge.
        g.drawRoundedRectangle (square.reduced (3.0f), corner - 3.0f, 6.0f);

        // A 764 by 344 band across the middle of the 944-pixel square, which gives a scale of
        // 3.44.
        drawLettering (g, square.reduced (90.0f, 300.0f));
        return icon;
    }
}
