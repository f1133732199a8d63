#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace foleys
{

/**
    Answers a style property for a layout node: the node's own attribute, else the
    style's entry for the node's id ("Nodes"), else for each class the node names
    ("Classes"), else for its element name ("Types"), else the kit's default. An
    attribute that is present but empty counts as set (to "unset"), so a node can
    clear a value that a type rule gives.
*/
class StyleSheet
{
public:
    /** The "Styles" child of the layout tree; its first "Style" is used. */
    explicit StyleSheet (const juce::ValueTree& styles);

    juce::var getProperty (const juce::Identifier& name, const juce::ValueTree& node) const;

    /** The kit's default for a property, void when it has none. */
    static juce::var getDefault (const juce::Identifier& name);

private:
    juce::ValueTree style;
};

} // namespace foleys
