#pragma once

#include "kit/MagicGUIBuilder.h"
#include "processor/FaustPlugInAudioProcessor.h"

#include <JuceHeader.h>

#include <memory>

/** The layout item that wraps one readout component.

    It finds the processor through the builder's state; when that state belongs to no
    FaustPlugInAudioProcessor the item stays empty and the kit shows only its decoration.
*/
template <typename Readout>
class ReadoutComponentItem : public foleys::GuiItem
{
public:
    ReadoutComponentItem (foleys::MagicGUIBuilder& builder, const juce::ValueTree& node)
        : foleys::GuiItem (builder, node)
    {
        if (auto* owner = dynamic_cast<FaustPlugInAudioProcessor*> (builder.getMagicState().getProcessor()))
        {
            component = std::make_unique<Readout> (*owner);
            addAndMakeVisible (*component);
        }
    }

    ~ReadoutComponentItem() override = default;

    juce::Component* getWrappedComponent() override { return component.get(); }

    /** The readout takes nothing from its layout node: colour, justification and line limit are fixed. */
    void update() override {}

    /** The kit's item factory for this readout family. */
    static std::unique_ptr<foleys::GuiItem> componentItemFactory (foleys::MagicGUIBuilder& builder,
                                                                  const juce::ValueTree& node)
    {
        return std::make_unique<ReadoutComponentItem> (builder, node);
    }

private:
    std::unique_ptr<Readout> component;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReadoutComponentItem)
};
