/*
 * Resolves style properties for layout nodes in a fixed order over the style tree's Nodes, Classes
 * and Types groups, ending in a static table of defaults. A missing Style child or group leaves
 * lookUp nothing to find, so every property falls through to its default.
 */
#include "kit/StyleSheet.h"

#include "kit/LayoutIds.h"

#include <map>
#include <optional>

namespace foleys
{

namespace
{
std::optional<juce::var> lookUp (const juce::ValueTree& group, const juce::String& entry, const juce::Identifier& name)
{
    // Entries that cannot be element names, such as an empty id or one with a space, are turned
    // away before they are used as a child type.
    if (entry.isEmpty() || ! juce::XmlElement::isValidXmlName (entry))
        return {};

    const auto rule = group.getChildWithName (entry);
    if (rule.isValid() && rule.hasProperty (name))
        return rule.getProperty (name);

    return {};
}
} // namespace

StyleSheet::StyleSheet (const juce::ValueTree& styles) : style (styles.getChildWithName (ids::style)) {}

juce::var StyleSheet::getProperty (const juce::Identifier& name, const juce::ValueTree& node) const
{
    if (node.hasProperty (name))
        return node.getProperty (name);

    if (auto byId = lookUp (style.getChildWithName (ids::nodes), node.getProperty (ids::id).toString(), name))
        return *byId;

    // Classes are separated by spaces and tried in the node's order: for class="big red", where
    // both rules set a property, "big" gives it.
    const auto classes = juce::StringArray::fromTokens (node.getProperty (ids::styleClass).toString(), " ", "");
    for (const auto& styleClass : classes)
        if (auto byClass = lookUp (style.getChildWithName (ids::classes), styleClass, name))
            return *byClass;

    if (auto byType = lookUp (style.getChildWithName (ids::types), node.getType().toString(), name))
        return *byType;

    return getDefault (name);
}

juce::var StyleSheet::getDefault (const juce::Identifier& name)
{
    static const std::map<juce::String, juce::var> defaults {
        { "margin", "5" },
        { "padding", "5" },
        { "border", "0" },
        { "radius", "5" },
        { "border-color", "silver" },
        { "caption-size", "20" },
        { "caption-color", "silver" },
        { "image-placement", "centred" },
        { "background-alpha", "1" },
        { "flex-direction", "row" },
        { "flex-grow", "1" },
        { "flex-shrink", "1" },
        { "slider-type", "rotary-horizontal-vertical" },
        { "slider-textbox", "textbox-below" },
    };

    const auto found = defaults.find (name.toString());
    return found != defaults.end() ? found->second : juce::var();
}

} // namespace foleys
