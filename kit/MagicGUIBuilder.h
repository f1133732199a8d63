#pragma once

#include "kit/GuiItem.h"
#include "kit/MagicGUIState.h"

#include <map>
#include <memory>

namespace foleys
{

/**
    Turns layout nodes into items: one factory per element name, and the style look-up
    that items read their properties through. A builder belongs to one editor.
*/
class MagicGUIBuilder
{
public:
    explicit MagicGUIBuilder (MagicGUIState& state);
    virtual ~MagicGUIBuilder();

    using Factory = std::unique_ptr<GuiItem> (*) (MagicGUIBuilder&, const juce::ValueTree&);

    /** Registering a name again replaces its factory. */
    void registerFactory (const juce::Identifier& type, Factory factory);

    /** "View", "Slider", "Label", "TextButton", "ToggleButton", "ComboBox" and "Meter". */
    void registerJUCEFactories();

    /** The kit has no named look-and-feels; kept so that a set-up can ask for them. */
    void registerJUCELookAndFeels();

    bool hasFactory (const juce::Identifier& type) const;

    MagicGUIState& getMagicState();

    /** A new, updated item for the node; null for an element name without a factory. */
    std::unique_ptr<GuiItem> createGuiItem (const juce::ValueTree& node);

    /** Like createGuiItem, but an element name without a factory gives an empty item. */
    std::unique_ptr<GuiItem> createGuiItemOrPlaceholder (const juce::ValueTree& node);

    /** The item of the state's "View"; null when the layout has none. */
    std::unique_ptr<GuiItem> createRootItem();

    /** The node's property after the style sheet's rules and the kit's defaults. */
    juce::var getStyleProperty (const juce::Identifier& name, const juce::ValueTree& node) const;

private:
    MagicGUIState& magicState;
    std::map<juce::String, Factory> factories;

    JUCE_DECLARE_NON_COPYABLE (MagicGUIBuilder)
};

} // namespace foleys
