#pragma once

#include "kit/GuiItem.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace foleys
{

/** A "ToggleButton": shows `text`; `parameter` binds it to that host parameter. */
class ToggleButtonItem final : public GuiItem
{
public:
    ToggleButtonItem (MagicGUIBuilder& builder, const juce::ValueTree& node);

    juce::Component* getWrappedComponent() override { return &button; }
    void update() override;

private:
    juce::ToggleButton button;
    std::unique_ptr<juce::ButtonParameterAttachment> attachment;
};

} // namespace foleys
