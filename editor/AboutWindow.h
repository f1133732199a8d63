#pragma once

#include "processor/FaustPlugInAudioProcessor.h"

class FaustPlugInAudioProcessor::AboutWindow : public juce::DocumentWindow
{
public:
    explicit AboutWindow (juce::String title);
    ~AboutWindow() override;

    void resized() override;
    void closeButtonPressed() override;
};
