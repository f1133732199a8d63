#pragma once

#include "editor/TextComponent.h"
#include "processor/FaustPlugInAudioProcessor.h"

#include <JuceHeader.h>

#include <memory>

/** A small desktop window naming the maker, the version and the author.

    It is not part of the editor: it lives on the desktop on its own, survives the editor and deletes
    itself when closed. The processor tracks it through a SafePointer and closes it in its destructor.
*/
class FaustPlugInAudioProcessor::AboutWindow final : public juce::DocumentWindow
{
public:
    explicit AboutWindow (juce::String title);
    ~AboutWindow() override;

    /** Lays nothing out: the lines keep the bounds given to them once by the constructor. */
    void resized() override;

    /** Deletes the window, whoever asks (the title bar, a newer About window, the processor). */
    void closeButtonPressed() override;

    static constexpr int width = 300;
    static constexpr int height = 200;

private:
    std::unique_ptr<TextComponent> makerLine;
    std::unique_ptr<TextComponent> versionLine;
    std::unique_ptr<TextComponent> authorLine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutWindow)
};
