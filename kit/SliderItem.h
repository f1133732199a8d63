#pragma once

#include "kit/FilmStripSlider.h"
#include "kit/GuiItem.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace foleys
{

/**
    A "Slider": `parameter` binds it to the host parameter whose ID is that text (both
    ways, with gestures); `slider-type`, `slider-textbox`, `min-value`, `max-value`,
    `interval`, `filmstrip`, `num-filmstrip-images` and the slider colours.
*/
class SliderItem final : public GuiItem
{
public:
    SliderItem (MagicGUIBuilder& builder, const juce::ValueTree& node);

    juce::Component* getWrappedComponent() override { return &slider; }
    void update() override;

    FilmStripSlider& getSlider() { return slider; }

private:
    FilmStripSlider slider;
    std::unique_ptr<juce::SliderParameterAttachment> attachment;
};

} // namespace foleys
