/*
 * Builds the plugin editor from the embedded magic.xml layout and checks its geometry and
 * parameter bindings. LayoutProcessor registers the test parameters by path, loads the layout into
 * its state and registers the JUCE factories plus one placeholder item per readout element. The
 * fixture then asks it for an editor. Items are found by walking child indices down from the root,
 * and their bounds are converted into editor coordinates, so the expected rectangles are absolute.
 */
#include "BinaryData.h"
#include "TestProcessor.h"
#include "kit/ContainerItem.h"
#include "kit/MagicPluginEditor.h"
#include "kit/PlaceholderItem.h"
#include "kit/SliderItem.h"
#include "tests/support/Snapshot.h"

#include <gtest/gtest.h>

namespace
{
using tonquil::test::TestParameter;
using tonquil::test::TestProcessor;

// Four global parameters plus one gain per string. Each entry is path, minimum, maximum and
// default.
std::vector<TestParameter> layoutParameters()
{
    std::vector<TestParameter> parameters {
        { "/Tonquil/Bend_Range", 1.0f, 48.0f, 48.0f },
        { "/Tonquil/Low_Velocity_Cut", 0.0f, 127.0f, 10.0f },
        { "/Tonquil/Pressure", 0.0f, 1.0f, 1.0f },
        { "/Tonquil/Brightness", 0.0f, 1.0f, 0.0f },
    };

    // Strings run from 1 to 6, giving gain paths In_1/gain1 to In_6/gain6, each with a 0 to 10
    // range and a default of 1.
    for (int string = 1; string <= 6; ++string)
        parameters.push_back ({ "/Tonquil/Inputs/In_" + juce::String (string) + "/gain" + juce::String (string), 0.0f, 10.0f, 1.0f });

    return parameters;
}

// The per-string readouts are not kit elements; in these tests they are plain
// decorated items, which is enough to check where the layout puts them.
std::unique_ptr<foleys::GuiItem> readoutStandIn (foleys::MagicGUIBuilder& builder, const juce::ValueTree& node)
{
    return std::make_unique<foleys::PlaceholderItem> (builder, node);
}

struct LayoutProcessor final : TestProcessor
{
    LayoutProcessor() : TestProcessor (layoutParameters())
    {
        // The layout is loaded here, before the fixture calls createEditor, so the editor is built
        // from it.
        magicState.setGuiValueTree (BinaryData::magic_xml, BinaryData::magic_xmlSize);
    }

    void initialiseBuilder (foleys::MagicGUIBuilder& builder) override
    {
        builder.registerJUCEFactories();
        // Each readout family gets one factory per string, named Amp6 down to Amp1 and so on, and
        // all of them make the same placeholder item.
        for (const auto* family : { "Amp", "MidiNote", "Semitones" })
            for (int string = 6; string >= 1; --string)
                builder.registerFactory (family + juce::String (string), &readoutStandIn);
    }
};

class MagicLayout : public ::testing::Test
{
protected:
    // If createEditor does not return a MagicPluginEditor, the dynamic_cast leaves editor null.
    MagicLayout() : editor (dynamic_cast<foleys::MagicPluginEditor*> (processor.createEditor())) {}

    // Follows child indices from the root item. Every item on the way except the last must be a
    // ContainerItem, otherwise the reference cast throws std::bad_cast.
    foleys::GuiItem& item (std::initializer_list<int> path)
    {
        auto* current = editor->getRootItem();
        for (auto index : path)
            current = dynamic_cast<foleys::ContainerItem&> (*current).getChildItem (index);
        return *current;
    }

    juce::Rectangle<int> editorBounds (std::initializer_list<int> path)
    {
        auto& component = item (path);
        // Converts the item's local bounds into editor coordinates, so nested items are compared
        // by absolute position.
        return editor->getLocalArea (&component, component.getLocalBounds());
    }

    foleys::FilmStripSlider& slider (std::initializer_list<int> path)
    {
        return dynamic_cast<foleys::SliderItem&> (item (path)).getSlider();
    }

    // The processor is declared before the editor because members are initialised in declaration
    // order and the editor is created from the processor. They are destroyed in reverse, so the
    // editor goes first.
    LayoutProcessor processor;
    std::unique_ptr<foleys::MagicPluginEditor> editor;
};

// Child indices of the root: the header, a one-pixel rule, then the body.
constexpr int kHeader = 0;
constexpr int kRule = 1;
constexpr int kBody = 2;

TEST_F (MagicLayout, editorIsExactly800By400WithoutResizing)
{
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 800, 400));
    EXPECT_FALSE (editor->isResizable());
    ASSERT_NE (editor->getConstrainer(), nullptr);
    EXPECT_EQ (editor->getConstrainer()->getMinimumWidth(), 800);
    EXPECT_EQ (editor->getConstrainer()->getMaximumWidth(), 800);
    EXPECT_EQ (editor->getConstrainer()->getMinimumHeight(), 400);
    EXPECT_EQ (editor->getConstrainer()->getMaximumHeight(), 400);
}

TEST_F (MagicLayout, headerRuleAndBodyStackTopToBottom)
{
    EXPECT_EQ (editorBounds ({ kHeader }), juce::Rectangle<int> (0, 0, 800, 70));
    EXPECT_EQ (editorBounds ({ kRule }), juce::Rectangle<int> (0, 70, 800, 1));
    // The heights add up: 70 for the header, 1 for the rule and 329 for the body make 400.
    EXPECT_EQ (editorBounds ({ kBody }), juce::Rectangle<int> (0, 71, 800, 329));
}

TEST_F (MagicLayout, sixColumnsOf80PixelsWithFiveEqualGaps)
{
    // Even body children are columns and odd ones are the gaps between them. Six 80-pixel columns
    // and five 64-pixel gaps fill 6 × 80 + 5 × 64 = 800, so column n starts at 144 × n.
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ (editorBounds ({ kBody, 2 * column }), juce::Rectangle<int> (144 * column, 71, 80, 329)) << column;

    for (int gap = 0; gap < 5; ++gap)
        EXPECT_EQ (editorBounds ({ kBody, 2 * gap + 1 }).getWidth(), 64) << gap;
}

TEST_F (MagicLayout, fixedHeaderItemsKeepTheirSizes)
{
    EXPECT_EQ (editorBounds ({ kHeader, 0 }), juce::Rectangle<int> (0, 0, 200, 70)) << "logo";
    EXPECT_EQ (editorBounds ({ kHeader, 2 }).getWidth(), 110);
    EXPECT_EQ (editorBounds ({ kHeader, 2 }).getHeight(), 53);
    EXPECT_EQ (editorBounds ({ kHeader, 4 }).getWidth(), 80);
    EXPECT_EQ (editorBounds ({ kHeader, 4 }).getHeight(), 80);
}

TEST_F (MagicLayout, switchesSitAt10By15InTheirCells)
{
    for (const int cell : { 4, 5 })
    {
        auto& switchItem = item ({ kHeader, cell, 0 });
        // The switch's bounds are relative to its 80 × 80 cell: 10 pixels in from the left and 15
        // down from the top.
        EXPECT_EQ (switchItem.getBounds(), juce::Rectangle<int> (10, 15, 70, 20)) << cell;
        EXPECT_EQ (item ({ kHeader, cell }).getLocalBounds(), juce::Rectangle<int> (0, 0, 80, 80)) << cell;
    }
}

TEST_F (MagicLayout, readoutsHaveTheirFixedSizes)
{
    for (int column = 0; column < 6; ++column)
    {
        EXPECT_EQ (editorBounds ({ kBody, 2 * column, 0 }).getHeight(), 100) << "knob";
        EXPECT_EQ (editorBounds ({ kBody, 2 * column, 1 }).withZeroOrigin(), juce::Rectangle<int> (0, 0, 80, 25)) << "level";
        EXPECT_EQ (editorBounds ({ kBody, 2 * column, 4 }).withZeroOrigin(), juce::Rectangle<int> (0, 0, 80, 50)) << "note";
        EXPECT_EQ (editorBounds ({ kBody, 2 * column, 6 }).withZeroOrigin(), juce::Rectangle<int> (0, 0, 80, 50)) << "semitones";
        // The knob starts 22 pixels below the body's top edge at 71, which leaves room for a
        // caption above it.
        EXPECT_EQ (editorBounds ({ kBody, 2 * column, 0 }).getY(), 71 + 22) << "below the column's caption";
    }
}

TEST_F (MagicLayout, knobFramesFollowTheGain)
{
    // The test expects body column 0 to follow the sixth string's gain, so the columns run from
    // string 6 down to string 1.
    auto* gain = processor.getParameterByPath ("/Tonquil/Inputs/In_6/gain6");
    ASSERT_NE (gain, nullptr);
    auto& knob = slider ({ kBody, 0, 0 });

    // The frame index tracks the gain across frames 0 to 127. A gain of 1.0 is a tenth of the
    // range, and 127 / 10 = 12.7 rounds to frame 13.
    const std::pair<float, int> table[] = { { 0.0f, 0 }, { 1.0f, 13 }, { 10.0f, 127 } };
    for (const auto& [value, frame] : table)
    {
        gain->setValueNotifyingHost (gain->convertTo0to1 (value));
        EXPECT_EQ (knob.getCurrentFrameIndex(), frame) << value;
    }
}

TEST_F (MagicLayout, switchShowsFrame0Off1On)
{
    auto* pressure = processor.getParameterByPath ("/Tonquil/Pressure");
    auto& pressureSwitch = slider ({ kHeader, 4, 0 });

    // setValueNotifyingHost takes a normalised value, so 0 and 1 are the two ends of the pressure
    // range.
    pressure->setValueNotifyingHost (0.0f);
    EXPECT_EQ (pressureSwitch.getCurrentFrameIndex(), 0);
    pressure->setValueNotifyingHost (1.0f);
    EXPECT_EQ (pressureSwitch.getCurrentFrameIndex(), 1);
}

TEST_F (MagicLayout, sliderAndHostParameterFollowEachOther)
{
    auto* bendRange = processor.getParameterByPath ("/Tonquil/Bend_Range");
    auto& bendSlider = slider ({ kHeader, 2 });
    EXPECT_EQ (bendSlider.getMinimum(), 1.0);
    EXPECT_EQ (bendSlider.getMaximum(), 48.0);
    EXPECT_EQ (bendSlider.getValue(), 48.0);

    // Synchronous notification makes the slider's change reach the parameter before the next line
    // reads it. The parameter holds a normalised value, hence convertFrom0to1.
    bendSlider.setValue (12.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (bendRange->convertFrom0to1 (bendRange->getValue()), 12.0f);

    // This is the reverse direction: a change made on the host side is expected to show up at once
    // in the slider's value.
    bendRange->setValueNotifyingHost (bendRange->convertTo0to1 (30.0f));
    EXPECT_EQ (bendSlider.getValue(), 30.0);
}

TEST_F (MagicLayout, snapshotOfTheEditor)
{
    // The file is relative to the working directory, and the test checks only that it was written,
    // not its pixels.
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile ("kit-magic-layout.png");
    tonquil::test::writePng (tonquil::test::snapshotOf (*editor), file);
    EXPECT_TRUE (file.existsAsFile());
}
} // namespace
