/*
 * Builds each editor on the processor's own state: the builder gets its factories through the
 * overridable initialiseBuilder, and a layout without a "View" child is replaced by
 * createGuiValueTree() before the editor reads it.
 */
#include "kit/MagicProcessor.h"

#include "kit/LayoutIds.h"
#include "kit/MagicPluginEditor.h"

namespace foleys
{

MagicProcessor::MagicProcessor() = default;

MagicProcessor::MagicProcessor (const BusesProperties& layout) : juce::AudioProcessor (layout) {}

juce::AudioProcessorEditor* MagicProcessor::createEditor()
{
    auto builder = std::make_unique<MagicGUIBuilder> (magicState);
    initialiseBuilder (*builder);

    if (! magicState.getGuiTree().getChildWithName (ids::view).isValid())
        magicState.setGuiValueTree (createGuiValueTree());

    // The caller takes ownership of the returned editor.
    return new MagicPluginEditor (magicState, std::move (builder));
}

void MagicProcessor::initialiseBuilder (MagicGUIBuilder& builder)
{
    builder.registerJUCEFactories();
    builder.registerJUCELookAndFeels();
}

juce::ValueTree MagicProcessor::createGuiValueTree()
{
    return juce::ValueTree { ids::view };
}

} // namespace foleys
