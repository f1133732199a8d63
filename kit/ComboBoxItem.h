#pragma once

#include "kit/GuiItem.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace foleys
{

/** A "ComboBox": `parameter` binds it to that host parameter, whose value texts become
    the choices. */
class ComboBoxItem final : public GuiItem
{
public:
    ComboBoxItem (MagicGUIBuilder& builder, const juce::ValueTree& node);

    juce::Component* getWrappedComponent() override { return &comboBox; }
    void update() override;

private:
    juce::ComboBox comboBox;
    std::unique_ptr<juce::ComboBoxParameterAttachment> attachment;
};

} // namespace foleys
