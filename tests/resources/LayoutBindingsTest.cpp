/*
 * Checks that every element of the embedded magic_xml layout that binds a parameter is a Slider
 * naming a real control of mydsp, and that a slider stating its own range repeats that control's
 * minimum, maximum and step. RangeRecorder gathers the ranges while the engine builds its
 * interface; a recursive walk over the parsed layout then looks up each bound path.
 */
#include "BinaryData.h"
#include "dsp/mydsp.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace
{
struct Range
{
    double minimum;
    double maximum;
    double step;
};

// The engine's control tree with each control's range, keyed by parameter path.
class RangeRecorder : public MapUI
{
public:
    // Buttons and check buttons pass no range, so they are recorded as 0 to 1 in steps of 1.
    void addButton (const char* label, FAUSTFLOAT* zone) override
    {
        MapUI::addButton (label, zone);
        record (label, 0.0f, 1.0f, 1.0f);
    }

    void addCheckButton (const char* label, FAUSTFLOAT* zone) override
    {
        MapUI::addCheckButton (label, zone);
        record (label, 0.0f, 1.0f, 1.0f);
    }

    void addVerticalSlider (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT init, FAUSTFLOAT min, FAUSTFLOAT max, FAUSTFLOAT step) override
    {
        MapUI::addVerticalSlider (label, zone, init, min, max, step);
        record (label, min, max, step);
    }

    void addHorizontalSlider (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT init, FAUSTFLOAT min, FAUSTFLOAT max, FAUSTFLOAT step) override
    {
        MapUI::addHorizontalSlider (label, zone, init, min, max, step);
        record (label, min, max, step);
    }

    void addNumEntry (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT init, FAUSTFLOAT min, FAUSTFLOAT max, FAUSTFLOAT step) override
    {
        MapUI::addNumEntry (label, zone, init, min, max, step);
        record (label, min, max, step);
    }

    std::map<std::string, Range> ranges;

private:
    // buildPath forms the full path from the groups currently open; a repeated path keeps the last
    // range recorded.
    void record (const char* label, FAUSTFLOAT min, FAUSTFLOAT max, FAUSTFLOAT step)
    {
        ranges[buildPath (label)] = { min, max, step };
    }
};

TEST (LayoutBindings, everySliderNamesAControlOfTheEngineAndRepeatsItsRange)
{
    mydsp engine;
    RangeRecorder controls;
    engine.buildUserInterface (&controls);

    // Drops the resource's final byte, the closing zero, so it does not reach the parser.
    const auto layout = juce::XmlDocument::parse (juce::String (BinaryData::magic_xml, static_cast<std::size_t> (BinaryData::magic_xmlSize - 1)));
    ASSERT_NE (layout, nullptr);

    // Held in a std::function so the lambda can call itself for each child.
    std::function<void (const juce::XmlElement&)> visit = [&] (const juce::XmlElement& element)
    {
        if (element.hasAttribute ("parameter"))
        {
            const auto path = element.getStringAttribute ("parameter").toStdString();
            SCOPED_TRACE (path);
            EXPECT_TRUE (element.hasTagName ("Slider"));
            ASSERT_TRUE (controls.ranges.contains (path)) << "no control has this path";

            const auto& range = controls.ranges.at (path);
            // Absorbs rounding from the ranges having passed through FAUSTFLOAT before being
            // widened to double.
            constexpr double tolerance = 1.0e-6;
            // Only min-value gates the check; a missing max-value or interval then reads as 0 and
            // fails.
            if (element.hasAttribute ("min-value"))
            {
                EXPECT_NEAR (element.getDoubleAttribute ("min-value"), range.minimum, tolerance);
                EXPECT_NEAR (element.getDoubleAttribute ("max-value"), range.maximum, tolerance);
                EXPECT_NEAR (element.getDoubleAttribute ("interval"), range.step, tolerance);
            }
        }

        for (const auto* child : element.getChildIterator())
            visit (*child);
    };
    visit (*layout);
}
}
