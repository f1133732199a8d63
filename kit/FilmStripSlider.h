#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace foleys
{

/**
    A slider that draws one frame of a film strip instead of its usual look: n frames of
    height H / n stacked from top to bottom, frame round-half-even(p * (n - 1)) for the
    position p from 0 to 1, scaled into the slider's drawing area. Without an image or
    with n = 0 it is an ordinary slider.
*/
class FilmStripSlider final : public juce::Slider
{
public:
    void setFilmStrip (juce::Image image, int numFrames);

    /** The frame index for a position between 0 and 1 (clamped). */
    static int frameIndexFor (double proportion, int numFrames);

    /** The frame of the current value; -1 when the strip is not in use. */
    int getCurrentFrameIndex();

    void paint (juce::Graphics& g) override;

private:
    bool usesFilmStrip() const;

    juce::Image filmStrip;
    int numFrames = 0;
};

} // namespace foleys
