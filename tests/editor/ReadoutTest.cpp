/*
 * Checks the editor's 18 readouts: for each of strings 6 down to 1, one for level, one for MIDI
 * note and one for semitone bend. Each family row pairs an element name with readoutsIn<T>, which
 * searches the editor's component tree for one readout type. showsText then compares that
 * readout's pixels with light-grey fitted text drawn by the Drawing helpers. setStringValues
 * writes into the processor's per-string arrays, and the readouts' timers turn those values into
 * text, so tests that set values must pump the message loop until every readout catches up. The
 * ReadoutItem tests create items directly through a MagicGUIBuilder that uses readoutElements'
 * factories.
 */
#include "Drawing.h"
#include "editor/Readouts.h"
#include "kit/MagicGUIBuilder.h"
#include "kit/MagicPluginEditor.h"
#include "kit/MagicProcessorState.h"
#include "tests/support/MessageLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Depth-first search: the root itself first, then each child's subtree in child order, so readouts
// are found at any depth of nesting.
template <typename Readout>
std::vector<juce::Component*> readoutsIn (juce::Component& root)
{
    std::vector<juce::Component*> found;

    if (dynamic_cast<Readout*> (&root) != nullptr)
        found.push_back (&root);

    for (auto* child : root.getChildren())
        for (auto* readout : readoutsIn<Readout> (*child))
            found.push_back (readout);

    return found;
}

enum class Shows { level, note, semitones };

struct Family
{
    const char* element;
    int stringNumber;
    Shows shows;
    // Points at one instantiation of readoutsIn, so the table can search for 18 different
    // component types through a single function-pointer type.
    std::vector<juce::Component*> (*findIn) (juce::Component&);
};

const Family families[] = {
    { "Amp6", 6, Shows::level, readoutsIn<Amp6Component> },
    { "Amp5", 5, Shows::level, readoutsIn<Amp5Component> },
    { "Amp4", 4, Shows::level, readoutsIn<Amp4Component> },
    { "Amp3", 3, Shows::level, readoutsIn<Amp3Component> },
    { "Amp2", 2, Shows::level, readoutsIn<Amp2Component> },
    { "Amp1", 1, Shows::level, readoutsIn<Amp1Component> },
    { "MidiNote6", 6, Shows::note, readoutsIn<MidiNote6Component> },
    { "MidiNote5", 5, Shows::note, readoutsIn<MidiNote5Component> },
    { "MidiNote4", 4, Shows::note, readoutsIn<MidiNote4Component> },
    { "MidiNote3", 3, Shows::note, readoutsIn<MidiNote3Component> },
    { "MidiNote2", 2, Shows::note, readoutsIn<MidiNote2Component> },
    { "MidiNote1", 1, Shows::note, readoutsIn<MidiNote1Component> },
    { "Semitones6", 6, Shows::semitones, readoutsIn<Semitones6Component> },
    { "Semitones5", 5, Shows::semitones, readoutsIn<Semitones5Component> },
    { "Semitones4", 4, Shows::semitones, readoutsIn<Semitones4Component> },
    { "Semitones3", 3, Shows::semitones, readoutsIn<Semitones3Component> },
    { "Semitones2", 2, Shows::semitones, readoutsIn<Semitones2Component> },
    { "Semitones1", 1, Shows::semitones, readoutsIn<Semitones1Component> },
};

// Per-string values that every display format shows without rounding: string N plays note 40 + N
// at velocity 100 + N, bent by N half semitones.
void setStringValues (FaustPlugInAudioProcessor& processor)
{
    for (int n = 1; n <= FaustPlugInAudioProcessor::numStrings; ++n)
    {
        // String n lives at index n − 1. For n = 3 this stores velocity 103, note 43 and a bend of
        // 1.5.
        processor.stringVelocity[(size_t) n - 1] = 100.0f + (float) n;
        processor.currentNote[(size_t) n - 1] = 40 + n;
        processor.bendSemitones[(size_t) n - 1] = 0.5f * (float) n;
    }
}

// Mirrors setStringValues for each family. For string 3 the level shows "103", the note "43" and
// the semitones "1.5"; the semitones always have one decimal place, so string 6 shows "3.0".
juce::String expectedText (const Family& family)
{
    switch (family.shows)
    {
        case Shows::level: return juce::String (100 + family.stringNumber);
        case Shows::note: return juce::String (40 + family.stringNumber);
        case Shows::semitones: return juce::String (0.5 * family.stringNumber, 1);
    }
    // Not reached for any of the three Shows values.
    return {};
}

::testing::AssertionResult showsText (juce::Component& readout, const juce::String& text)
{
    // A readout with no area is rejected before any pixels are compared, with a message that names
    // that cause.
    if (readout.getWidth() <= 0 || readout.getHeight() <= 0)
        return ::testing::AssertionFailure() << "the readout has no area";

    if (! drawing::samePixels (drawing::snapshotOf (readout),
                               drawing::readoutText (text, readout.getWidth(), readout.getHeight())))
        return ::testing::AssertionFailure() << "the readout does not draw \"" << text << "\" in light grey";

    return ::testing::AssertionSuccess();
}

class ReadoutsInTheEditor : public ::testing::Test
{
protected:
    /** Runs the message loop until the readouts' timers have shown the values that
        setStringValues gave every string. */
    void waitForTheReadoutsToShowTheStringValues()
    {
        // Polls instead of ticking timers by hand. The predicate stays false until every family
        // has exactly one readout and it draws its expected text.
        tonquil::test::runMessageLoopUntil ([this]
        {
            for (const auto& family : families)
                if (const auto found = family.findIn (*editor); found.size() != 1 || ! showsText (*found.front(), expectedText (family)))
                    return false;

            return true;
        });
    }

    // Declared before editor, because the editor's initialiser calls createEditor on it.
    FaustPlugInAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
};
}

TEST_F (ReadoutsInTheEditor, aNewEditorHoldsOneLiveReadoutPerFamilyShowingZero)
{
    for (const auto& family : families)
    {
        SCOPED_TRACE (family.element);
        const auto found = family.findIn (*editor);
        ASSERT_EQ (found.size(), 1u);
        EXPECT_TRUE (found.front()->isVisible());
        EXPECT_TRUE (showsText (*found.front(), "0"));

        // Each readout is also a juce::Timer; 33 ms gives about 30 refreshes a second.
        const auto* timer = dynamic_cast<juce::Timer*> (found.front());
        ASSERT_NE (timer, nullptr);
        EXPECT_EQ (timer->getTimerInterval(), 33);
    }
}

TEST_F (ReadoutsInTheEditor, afterATimerTickEachReadoutShowsItsStringsValue)
{
    setStringValues (processor);
    waitForTheReadoutsToShowTheStringValues();

    for (const auto& family : families)
    {
        SCOPED_TRACE (family.element);
        const auto found = family.findIn (*editor);
        ASSERT_EQ (found.size(), 1u);
        EXPECT_TRUE (showsText (*found.front(), expectedText (family)));
    }
}

TEST_F (ReadoutsInTheEditor, readoutsDrawWhateverTextTheProcessorHolds)
{
    // No message loop runs here, so the snapshot paints whatever text is held at that moment: a
    // long text that must wrap, and an empty one.
    processor.midiNoteText3 = "a text far too long for its readout, spread over several lines";
    processor.semitonesText1 = {};

    const auto notes = readoutsIn<MidiNote3Component> (*editor);
    const auto semitones = readoutsIn<Semitones1Component> (*editor);
    ASSERT_EQ (notes.size(), 1u);
    ASSERT_EQ (semitones.size(), 1u);
    EXPECT_TRUE (showsText (*notes.front(), processor.midiNoteText3));
    EXPECT_TRUE (showsText (*semitones.front(), {}));
}

TEST_F (ReadoutsInTheEditor, closingTheEditorAndOpeningAnotherGivesFreshReadouts)
{
    editor.reset();
    editor.reset (processor.createEditor());

    for (const auto& family : families)
    {
        SCOPED_TRACE (family.element);
        EXPECT_EQ (family.findIn (*editor).size(), 1u);
    }
}

// Colour, font size and justification on the node must not change the readout's drawing: it still
// matches readoutText's plain "0".
TEST (ReadoutItem, colourFontAndJustificationOfTheNodeLeaveTheTextAsItIs)
{
    FaustPlugInAudioProcessor processor;
    foleys::MagicProcessorState state (processor);
    foleys::MagicGUIBuilder builder (state);
    for (const auto& element : readoutElements)
        builder.registerFactory (element.name, element.factory);

    const juce::ValueTree node ("Amp6", { { "text-color", "FFFF0000" },
                                          { "color", "FF00FF00" },
                                          { "caption-color", "FF0000FF" },
                                          { "font-size", 40 },
                                          { "justification", "top-left" } });
    auto item = builder.createGuiItem (node);
    ASSERT_NE (item, nullptr);
    item->setBounds (0, 0, 80, 25);

    auto* readout = item->getWrappedComponent();
    ASSERT_NE (readout, nullptr);
    EXPECT_TRUE (showsText (*readout, "0"));
}

TEST (ReadoutItem, withoutATonquilProcessorTheItemHoldsNoComponent)
{
    // Tries two states, one over a processor of another type and one with no processor. For both,
    // every readout element still gives an item, but that item wraps no component and has no
    // children.
    juce::AudioProcessorGraph otherProcessor;
    foleys::MagicProcessorState stateOfAnotherProcessor (otherProcessor);
    foleys::MagicGUIState stateWithoutProcessor;

    for (auto* state : { static_cast<foleys::MagicGUIState*> (&stateOfAnotherProcessor), &stateWithoutProcessor })
    {
        foleys::MagicGUIBuilder builder (*state);
        for (const auto& element : readoutElements)
            builder.registerFactory (element.name, element.factory);

        for (const auto& element : readoutElements)
        {
            SCOPED_TRACE (element.name);
            auto item = builder.createGuiItem (juce::ValueTree (element.name));
            ASSERT_NE (item, nullptr);
            item->setBounds (0, 0, 80, 25);
            EXPECT_EQ (item->getWrappedComponent(), nullptr);
            EXPECT_EQ (item->getNumChildComponents(), 0);
        }
    }
}

TEST_F (ReadoutsInTheEditor, snapshotOfTheWholeEditorHasTheDesignedSize)
{
    setStringValues (processor);
    waitForTheReadoutsToShowTheStringValues();

    // 800 x 400 is the editor's designed size; the PNG is saved for inspection.
    const auto image = drawing::snapshotOf (*editor);
    drawing::savePng (image, "editor.png");
    EXPECT_EQ (image.getWidth(), 800);
    EXPECT_EQ (image.getHeight(), 400);
}
