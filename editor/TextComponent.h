#pragma once

#include <JuceHeader.h>

/** One line of centred, near-white text on black, 300 by 25 pixels; the About window stacks three. */
class TextComponent : public juce::Component
{
public:
    explicit TextComponent (juce::String lineText);
    ~TextComponent() override;

    void paint (juce::Graphics& g) override;

    static constexpr int width = 300;
    static constexpr int height = 25;

private:
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextComponent)
};
