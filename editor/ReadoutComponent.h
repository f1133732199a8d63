#pragma once

#include "processor/FaustPlugInAudioProcessor.h"

#include <JuceHeader.h>

/** A pointer to one of the processor's 18 display texts; it is all that tells the readouts apart. */
using DisplayText = juce::String FaustPlugInAudioProcessor::*;

/** Draws one of the processor's display texts in light grey, centred, and repaints itself every 33 ms.

    The text is drawn as it is (the processor's timer formats it) over whatever lies behind: the
    component paints no background and ignores every colour, font or justification of its layout node.
*/
template <DisplayText text>
class ReadoutComponent : public juce::Component, public juce::Timer
{
public:
    explicit ReadoutComponent (FaustPlugInAudioProcessor& owner)
        : processor (&owner)
    {
        setOpaque (false);
        startTimer (repaintIntervalMs);
    }

    ~ReadoutComponent() override = default;

    void paint (juce::Graphics& g) override
    {
        g.setColour (textColour);
        g.drawFittedText (processor->*text, getLocalBounds(), juce::Justification::centred, maximumLines);
    }

    void timerCallback() override { repaint(); }

    static constexpr int repaintIntervalMs = 33;
    static constexpr int maximumLines = 3;
    static inline const juce::Colour textColour { 0xffe2e2e2 };

private:
    FaustPlugInAudioProcessor* const processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReadoutComponent)
};
