#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace foleys
{

class MagicLevelSource;

/** Bars of RMS and held peak per channel of a level source, refreshed 30 times a second. */
class LevelMeter final : public juce::Component, private juce::Timer
{
public:
    enum ColourIds
    {
        backgroundColourId = 0x2602000,
        barColourId,
        peakColourId,
    };

    LevelMeter();
    ~LevelMeter() override;

    void setSource (const MagicLevelSource* source);
    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override;

    const MagicLevelSource* source = nullptr;
};

} // namespace foleys
