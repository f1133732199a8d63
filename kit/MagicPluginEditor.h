#pragma once

#include "kit/MagicGUIBuilder.h"
#include "kit/MagicProcessorState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace foleys
{

/**
    The editor built from the state's layout: the root "View" fills it; the root's
    `min-`/`max-width`/`-height` become the size limits (no resizing when minimum and
    maximum agree), `resizable` and `resize-corner` the resize options. It asks for the
    size the state remembers, else 600 x 400, within the limits, and tells the state its
    size whenever it changes.
*/
class MagicPluginEditor : public juce::AudioProcessorEditor
{
public:
    MagicPluginEditor (MagicProcessorState& state, std::unique_ptr<MagicGUIBuilder> builder);

    MagicGUIBuilder& getGUIBuilder();

    /** The item of the root "View"; null when the layout has none. */
    GuiItem* getRootItem();

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void applySizeLimits();

    MagicProcessorState& magicState;
    std::unique_ptr<MagicGUIBuilder> builder;
    std::unique_ptr<GuiItem> rootItem;
    bool sizeApplied = false;
};

} // namespace foleys
