/*
 * Swaps the slider's own drawing for one frame of a stacked film strip, picked by where the value
 * lies in the slider's range.
 */
#include "kit/FilmStripSlider.h"

#include "kit/StyleValues.h"

namespace foleys
{

void FilmStripSlider::setFilmStrip (juce::Image image, int frames)
{
    filmStrip = std::move (image);
    numFrames = std::max (0, frames);
    repaint();
}

int FilmStripSlider::frameIndexFor (double proportion, int frames)
{
    if (frames <= 0)
        return -1;

    const auto p = std::isfinite (proportion) ? juce::jlimit (0.0, 1.0, proportion) : 0.0;
    // Example: with 10 frames, a position of 0.5 gives 4.5, which rounds to frame 4; NaN or
    // infinite positions give frame 0.
    return juce::jlimit (0, frames - 1, roundHalfToEven (p * (frames - 1)));
}

int FilmStripSlider::getCurrentFrameIndex()
{
    if (! usesFilmStrip())
        return -1;

    return frameIndexFor (valueToProportionOfLength (getValue()), numFrames);
}

bool FilmStripSlider::usesFilmStrip() const
{
    // Requiring at least one pixel row per frame keeps the frame height in paint above zero.
    return filmStrip.isValid() && numFrames > 0 && filmStrip.getHeight() >= numFrames;
}

void FilmStripSlider::paint (juce::Graphics& g)
{
    if (! usesFilmStrip())
    {
        juce::Slider::paint (g);
        return;
    }

    // Integer division leaves any spare rows at the bottom unused: 1000 rows over 7 frames gives
    // 142 rows per frame.
    const auto frameHeight = filmStrip.getHeight() / numFrames;
    const auto area = getLookAndFeel().getSliderLayout (*this).sliderBounds;
    g.drawImage (filmStrip,
                 area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                 0, getCurrentFrameIndex() * frameHeight, filmStrip.getWidth(), frameHeight);
}

} // namespace foleys
