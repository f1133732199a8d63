#pragma once

#include <juce_core/juce_core.h>

namespace foleys::ids
{

// Element and attribute names of the layout document that more than one file uses.
inline const juce::Identifier magic { "magic" };
inline const juce::Identifier styles { "Styles" };
inline const juce::Identifier style { "Style" };
inline const juce::Identifier view { "View" };
inline const juce::Identifier nodes { "Nodes" };
inline const juce::Identifier classes { "Classes" };
inline const juce::Identifier types { "Types" };
inline const juce::Identifier id { "id" };
inline const juce::Identifier styleClass { "class" };

} // namespace foleys::ids
