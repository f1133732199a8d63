#pragma once

#include "kit/MagicGUIBuilder.h"
#include "kit/MagicProcessorState.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace foleys
{

/**
    A processor whose editor is built from the layout held in magicState. magicState is
    a member of this base, so it exists before any member of a derived processor.
*/
class MagicProcessor : public juce::AudioProcessor
{
public:
    MagicProcessor();
    explicit MagicProcessor (const BusesProperties& layout);

    bool hasEditor() const override { return true; }

    /** A new builder on magicState, initialiseBuilder(builder), createGuiValueTree() only
        when the layout has no "View", then a MagicPluginEditor from state and builder. */
    juce::AudioProcessorEditor* createEditor() override;

    /** Default: the standard factories and the kit's look-and-feels. */
    virtual void initialiseBuilder (MagicGUIBuilder& builder);

    /** Default: an empty "View". */
    virtual juce::ValueTree createGuiValueTree();

protected:
    MagicProcessorState magicState { *this };
};

} // namespace foleys
