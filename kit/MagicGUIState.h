#pragma once

#include "kit/MagicPlotSource.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <map>
#include <memory>

namespace foleys
{

/**
    Everything an editor is built from and talks to: the layout tree, the named actions
    (triggers), the objects owned for the GUI (level sources and plot sources) and the
    size the editor last had. Lives on the message thread.
*/
class MagicGUIState
{
public:
    MagicGUIState();
    virtual ~MagicGUIState();

    /** The processor this state belongs to; null for a state without one. */
    virtual juce::AudioProcessor* getProcessor() { return nullptr; }

    /** Takes the layout document as bytes, one byte per character (Latin-1) up to the
        first zero byte or size. A document that does not parse, or whose root is neither
        "magic" nor "View", leaves the previous tree.
        A document whose root is a "View" is placed into a new "magic" tree. */
    void setGuiValueTree (const char* data, int size);

    /** Takes a "magic" tree as the new layout, or a "View" that replaces the current one. */
    void setGuiValueTree (const juce::ValueTree& tree);

    /** The "magic" tree, with children "Styles" and "View". */
    juce::ValueTree getGuiTree();

    /** Adding a name again replaces the action. */
    void addTrigger (const juce::Identifier& name, std::function<void()> action);
    std::function<void()> getTrigger (const juce::Identifier& name) const;   // empty when unknown
    int getNumTriggers() const;

    /** Creates an object owned by the state; an object under the same id is replaced. */
    template <typename T, typename... Args>
    T* createAndAddObject (const juce::Identifier& id, Args&&... args)
    {
        auto holder = std::make_unique<TypedHolder<T>> (std::forward<Args> (args)...);
        auto* object = holder->object.get();
        if constexpr (std::is_base_of_v<MagicPlotSource, T>)
            holder->plotSource = object;

        objects[id.toString()] = std::move (holder);
        return object;
    }

    /** Null when there is no object under the id or it is of another type. */
    template <typename T>
    T* getObjectWithType (const juce::Identifier& id)
    {
        const auto found = objects.find (id.toString());
        if (found == objects.end())
            return nullptr;

        auto* typed = dynamic_cast<TypedHolder<T>*> (found->second.get());
        return typed != nullptr ? typed->object.get() : nullptr;
    }

    /** Prepares every owned object that is a MagicPlotSource. */
    virtual void prepareToPlay (double sampleRate, int samplesPerBlockExpected);

    /** Editor size remembered from the last opening; (0, 0) until an editor had a size. */
    void setLastEditorSize (int width, int height);
    juce::Point<int> getLastEditorSize() const;

private:
    struct Holder
    {
        virtual ~Holder() = default;
        MagicPlotSource* plotSource = nullptr;
    };

    template <typename T>
    struct TypedHolder final : Holder
    {
        template <typename... Args>
        explicit TypedHolder (Args&&... args) : object (std::make_unique<T> (std::forward<Args> (args)...)) {}
        std::unique_ptr<T> object;
    };

    juce::ValueTree guiTree;
    std::map<juce::String, std::function<void()>> triggers;
    std::map<juce::String, std::unique_ptr<Holder>> objects;
    juce::Point<int> lastEditorSize;

    JUCE_DECLARE_NON_COPYABLE (MagicGUIState)
};

} // namespace foleys
