#pragma once

#include "kit/Decorator.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

namespace foleys
{

class MagicGUIBuilder;
class MagicGUIState;

/**
    One element of the layout: a component that draws the decorator (background,
    border, caption) and lays its wrapped component into the client area. Subclasses
    create their component in the constructor and apply the node's properties in
    update(); the builder calls updateInternal() once the item is constructed, and the
    item calls it again whenever its node changes.
*/
class GuiItem : public juce::Component,
                public juce::Value::Listener,
                public juce::ValueTree::Listener,
                public juce::DragAndDropTarget
{
public:
    GuiItem (MagicGUIBuilder& builder, juce::ValueTree node);
    ~GuiItem() override;

    /** The component laid into the client area and coloured from the node; null when
        the item has none, and the kit then skips both. */
    virtual juce::Component* getWrappedComponent() = 0;

    /** Applies the node's properties to the wrapped component. */
    virtual void update() = 0;

    /** Reads the decorator and colours, calls update() and lays the item out again. */
    void updateInternal();

    /** The node's style property after the style sheet's rules and the kit's defaults. */
    juce::var getProperty (const juce::Identifier& name) const;

    const juce::ValueTree& getConfigNode() const { return configNode; }

    /** The bounds inside margin, border and padding, caption excluded. */
    juce::Rectangle<int> getContentBounds() const;

    /** The bounds inside margin, border, padding and caption. */
    juce::Rectangle<int> getClientBounds() const;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void valueChanged (juce::Value&) override {}
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    bool isInterestedInDragSource (const SourceDetails&) override { return false; }
    void itemDropped (const SourceDetails&) override {}

protected:
    /** Layout attribute name and the wrapped component's colour id it sets. */
    using ColourTranslation = std::vector<std::pair<juce::Identifier, int>>;
    void setColourTranslation (ColourTranslation translation);

    /** Called after the wrapped component got its bounds; containers lay out children. */
    virtual void layoutChildren() {}

    MagicGUIState& getMagicState();

    MagicGUIBuilder& magicBuilder;
    juce::ValueTree configNode;

private:
    void applyColours();

    Decorator decorator;
    ColourTranslation colourTranslation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiItem)
};

} // namespace foleys
