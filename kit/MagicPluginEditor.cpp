/*
 * Builds the editor's root item through a GUI builder and sizes the editor from the root's size
 * properties and the state's remembered size. Once the constructor's applySizeLimits has set the
 * first size, resized() also stores each new size in the state. It always stretches the root over
 * the whole editor.
 */
#include "kit/MagicPluginEditor.h"

#include "kit/StyleValues.h"

namespace foleys
{

namespace
{
constexpr int kDefaultWidth = 600;
constexpr int kDefaultHeight = 400;
constexpr int kSmallestSize = 1;
constexpr int kLargestSize = 32768;
} // namespace

MagicPluginEditor::MagicPluginEditor (MagicProcessorState& state, std::unique_ptr<MagicGUIBuilder> builderToUse)
    : juce::AudioProcessorEditor (*state.getProcessor()),
      magicState (state),
      builder (std::move (builderToUse))
{
    // Without a builder from the caller, a plain one on the same state is made, so builder is
    // never null afterwards.
    if (builder == nullptr)
        builder = std::make_unique<MagicGUIBuilder> (magicState);

    rootItem = builder->createRootItem();
    if (rootItem != nullptr)
        addAndMakeVisible (*rootItem);

    applySizeLimits();
}

MagicGUIBuilder& MagicPluginEditor::getGUIBuilder()
{
    return *builder;
}

GuiItem* MagicPluginEditor::getRootItem()
{
    return rootItem.get();
}

void MagicPluginEditor::applySizeLimits()
{
    const auto limit = [this] (const char* name, int fallback) {
        if (rootItem == nullptr)
            return fallback;

        const auto value = parseNumber (rootItem->getProperty (name).toString());
        // A readable value is rounded and clamped into 1..32768, so "250.6" gives 251 and "-5"
        // gives 1; an unreadable or absent one takes the fallback.
        return value ? juce::jlimit (kSmallestSize, kLargestSize, juce::roundToInt (*value)) : fallback;
    };

    const auto minWidth = limit ("min-width", kSmallestSize);
    const auto minHeight = limit ("min-height", kSmallestSize);
    // A maximum below its minimum is raised to it: min-width 300 with max-width 200 gives 300 for
    // both, which fixes that side.
    const auto maxWidth = std::max (minWidth, limit ("max-width", kLargestSize));
    const auto maxHeight = std::max (minHeight, limit ("max-height", kLargestSize));

    const auto fixedSize = minWidth == maxWidth && minHeight == maxHeight;
    const auto resizable = rootItem != nullptr && parseFlag (rootItem->getProperty ("resizable").toString(), true);
    const auto resizeCorner = rootItem != nullptr && parseFlag (rootItem->getProperty ("resize-corner").toString(), false);

    // Read before the limits apply: setting them resizes the editor, which it would
    // otherwise remember.
    const auto remembered = magicState.getLastEditorSize();

    setResizeLimits (minWidth, minHeight, maxWidth, maxHeight);
    if (fixedSize || ! resizable)
        setResizable (false, false);
    else
        setResizable (true, resizeCorner);

    // A remembered 0 x 0 counts as none and gives 600 x 400; with min-width 700 that becomes 700 x
    // 400.
    const auto wanted = remembered.x > 0 && remembered.y > 0 ? remembered : juce::Point<int> { kDefaultWidth, kDefaultHeight };
    setSize (juce::jlimit (minWidth, maxWidth, wanted.x), juce::jlimit (minHeight, maxHeight, wanted.y));
    sizeApplied = true;
}

void MagicPluginEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void MagicPluginEditor::resized()
{
    if (rootItem != nullptr)
        rootItem->setBounds (getLocalBounds());

    if (sizeApplied)
        magicState.setLastEditorSize (getWidth(), getHeight());
}

} // namespace foleys
