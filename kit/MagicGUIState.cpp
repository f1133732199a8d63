/*
 * Holds the layout tree, the named actions, the GUI-owned objects and the last editor size. A
 * layout arrives as bytes that are read as Latin-1 and parsed as XML. It then either replaces the
 * whole tree or, for a View root, swaps only the View inside the existing tree.
 */
#include "kit/MagicGUIState.h"

#include "kit/LayoutIds.h"

namespace foleys
{

namespace
{
juce::String latin1Text (const char* data, int size)
{
    std::vector<juce::juce_wchar> characters;
    // Reading stops at null data, after size bytes or at the first zero byte; each byte becomes
    // the code point with the same value.
    for (int i = 0; data != nullptr && i < size && data[i] != 0; ++i)
        characters.push_back (static_cast<juce::juce_wchar> (static_cast<unsigned char> (data[i])));

    characters.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}

juce::ValueTree minimalGuiTree()
{
    juce::ValueTree tree { ids::magic };
    // The tree starts with an empty Styles node and no View, so there is no root item until a
    // layout is set.
    tree.appendChild (juce::ValueTree { ids::styles }, nullptr);
    return tree;
}
} // namespace

MagicGUIState::MagicGUIState() : guiTree (minimalGuiTree()) {}

MagicGUIState::~MagicGUIState() = default;

void MagicGUIState::setGuiValueTree (const char* data, int size)
{
    const auto xml = juce::XmlDocument::parse (latin1Text (data, size));
    if (xml == nullptr || ! (xml->hasTagName (ids::magic.toString()) || xml->hasTagName (ids::view.toString())))
        return;

    setGuiValueTree (juce::ValueTree::fromXml (*xml));
}

void MagicGUIState::setGuiValueTree (const juce::ValueTree& tree)
{
    if (! tree.isValid())
        return;

    if (tree.hasType (ids::view))
    {
        // The edit is made on a copy, which keeps Styles and any other children; when there is no
        // old View, removeChild does nothing.
        auto updated = guiTree.createCopy();
        updated.removeChild (updated.getChildWithName (ids::view), nullptr);
        updated.appendChild (tree.createCopy(), nullptr);
        guiTree = updated;
        return;
    }

    // No copy is made: guiTree shares the caller's tree, so later edits made through either are
    // seen by both.
    guiTree = tree;
}

juce::ValueTree MagicGUIState::getGuiTree()
{
    return guiTree;
}

void MagicGUIState::addTrigger (const juce::Identifier& name, std::function<void()> action)
{
    triggers[name.toString()] = std::move (action);
}

std::function<void()> MagicGUIState::getTrigger (const juce::Identifier& name) const
{
    const auto found = triggers.find (name.toString());
    return found != triggers.end() ? found->second : std::function<void()> {};
}

int MagicGUIState::getNumTriggers() const
{
    return static_cast<int> (triggers.size());
}

void MagicGUIState::prepareToPlay (double sampleRate, int samplesPerBlockExpected)
{
    for (auto& [name, holder] : objects)
        if (holder->plotSource != nullptr)
            holder->plotSource->prepareToPlay (sampleRate, samplesPerBlockExpected);
}

void MagicGUIState::setLastEditorSize (int width, int height)
{
    lastEditorSize = { width, height };
}

juce::Point<int> MagicGUIState::getLastEditorSize() const
{
    return lastEditorSize;
}

} // namespace foleys
