/*
 * Draws one bar per channel of a level source, filled up to the RMS level with a line at the held
 * peak, both on a decibel scale; a timer repaints at a fixed rate.
 */
#include "kit/LevelMeter.h"

#include "kit/MagicLevelSource.h"

namespace foleys
{

namespace
{
constexpr int kRefreshHz = 30;
constexpr float kFloorDecibels = -60.0f;

float meterProportion (float gain)
{
    // Maps gain through decibels from -60 to 0 onto 0..1: a gain of 0.1 is -20 dB and so gives
    // 0.667; silence gives 0, and gains above 1 give 1.
    return juce::jmap (juce::jlimit (kFloorDecibels, 0.0f, juce::Decibels::gainToDecibels (gain, kFloorDecibels)),
                       kFloorDecibels, 0.0f, 0.0f, 1.0f);
}
} // namespace

LevelMeter::LevelMeter()
{
    setColour (backgroundColourId, juce::Colours::black);
    setColour (barColourId, juce::Colours::green);
    setColour (peakColourId, juce::Colours::orange);
    startTimerHz (kRefreshHz);
}

LevelMeter::~LevelMeter()
{
    stopTimer();
}

void LevelMeter::setSource (const MagicLevelSource* newSource)
{
    // The source is not owned; paint reads it on every refresh.
    source = newSource;
    repaint();
}

void LevelMeter::paint (juce::Graphics& g)
{
    g.fillAll (findColour (backgroundColourId));
    if (source == nullptr || source->getNumChannels() == 0)
        return;

    const auto numChannels = source->getNumChannels();
    auto area = getLocalBounds().toFloat();
    const auto barWidth = area.getWidth() / static_cast<float> (numChannels);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        // Channels share the width equally, and each bar loses one pixel on every side as a gap.
        const auto bar = area.removeFromLeft (barWidth).reduced (1.0f);
        g.setColour (findColour (barColourId));
        g.fillRect (bar.withTop (bar.getBottom() - bar.getHeight() * meterProportion (source->getRMSvalue (channel))));

        const auto peakY = bar.getBottom() - bar.getHeight() * meterProportion (source->getMaxValue (channel));
        g.setColour (findColour (peakColourId));
        g.drawHorizontalLine (juce::roundToInt (peakY), bar.getX(), bar.getRight());
    }
}

void LevelMeter::timerCallback()
{
    repaint();
}

} // namespace foleys
