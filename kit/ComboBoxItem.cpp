/*
 * Fills a combo box with a host parameter's value texts and binds the box to that parameter.
 * update rebuilds the box from the node's "parameter" property.
 */
#include "kit/ComboBoxItem.h"

#include "kit/MagicGUIBuilder.h"
#include "kit/ParameterLookup.h"

namespace foleys
{

ComboBoxItem::ComboBoxItem (MagicGUIBuilder& builder, const juce::ValueTree& node) : GuiItem (builder, node)
{
    setColourTranslation ({
        { "combo-background", juce::ComboBox::backgroundColourId },
        { "combo-text", juce::ComboBox::textColourId },
        { "combo-outline", juce::ComboBox::outlineColourId },
        { "combo-button", juce::ComboBox::buttonColourId },
        { "combo-arrow", juce::ComboBox::arrowColourId },
    });

    addAndMakeVisible (comboBox);
}

void ComboBoxItem::update()
{
    // The old binding goes first, so a failed lookup below leaves the box empty and unbound.
    attachment.reset();
    comboBox.clear (juce::dontSendNotification);

    auto* parameter = findParameter (getMagicState().getProcessor(), getProperty ("parameter").toString());
    if (parameter == nullptr)
        return;

    const auto numSteps = parameter->getNumSteps();
    // Only parameters with 2 up to the default step count minus one get a list; continuous ones
    // show an empty box.
    if (numSteps < 2 || numSteps > juce::AudioProcessor::getDefaultNumParameterSteps() - 1)
        return;

    for (int step = 0; step < numSteps; ++step)
        comboBox.addItem (parameter->getText (static_cast<float> (step) / static_cast<float> (numSteps - 1), 64), step + 1);

    attachment = std::make_unique<juce::ComboBoxParameterAttachment> (*parameter, comboBox);
}

} // namespace foleys
