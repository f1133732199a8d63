/*
 * Pins down the embedded magic_xml layout in detail: its raw text encoding, its style sheet, the
 * shape of its view tree, the attributes of named views, the rule that views carry a zero box and
 * a clear background unless listed as exceptions, and the parameter, trigger, readout and image
 * names shared with the processor, editor and BinaryData. The LayoutDocument fixture parses the
 * document once per test, stops any test whose top level is not magic holding Styles then View,
 * and offers element(), which turns a short key into a pointer into the tree. attributesOf and
 * childNamesOf reduce elements to plain maps and lists, so expectations compare whole.
 */
#include "BinaryData.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// The exact bytes the text must start with, CR LF included.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
// Number of string columns in the body.
constexpr int kStrings = 6;

// Every view below the root is expected to carry these four at zero, unless exempted in a test.
const std::map<std::string, std::string> kZeroBox { { "margin", "0" }, { "padding", "0" }, { "border", "0" }, { "radius", "0" } };
const std::map<std::string, std::string> kClear { { "background-color", "00000000" } };

std::string layoutText()
{
    // Size minus one drops the closing zero byte that the LayoutText test requires.
    return { BinaryData::magic_xml, static_cast<std::size_t> (BinaryData::magic_xmlSize - 1) };
}

// Keyed by name, so attribute order in the file does not affect comparisons.
std::map<std::string, std::string> attributesOf (const juce::XmlElement& element)
{
    std::map<std::string, std::string> attributes;

    for (int i = 0; i < element.getNumAttributes(); ++i)
        attributes[element.getAttributeName (i).toStdString()] = element.getAttributeValue (i).toStdString();

    return attributes;
}

std::vector<std::string> childNamesOf (const juce::XmlElement& element)
{
    std::vector<std::string> names;

    // Direct children only, in document order.
    for (const auto* child : element.getChildIterator())
        names.push_back (child->getTagName().toStdString());

    return names;
}

// Pre-order: each element precedes its descendants, and the starting element itself is included.
void collect (const juce::XmlElement& element, std::vector<const juce::XmlElement*>& all)
{
    all.push_back (&element);

    for (const auto* child : element.getChildIterator())
        collect (*child, all);
}

// Turns 3 into "C3".
std::string columnKey (int string)
{
    std::string key = "C";
    key += std::to_string (string);
    return key;
}

class LayoutDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the body can take
        // getChildElement(0) and (1) as Styles and View without checking.
        document = juce::XmlDocument::parse (juce::String (BinaryData::magic_xml, static_cast<std::size_t> (BinaryData::magic_xmlSize - 1)));
        ASSERT_NE (document, nullptr);
        ASSERT_TRUE (document->hasTagName ("magic"));
        ASSERT_EQ (childNamesOf (*document), (std::vector<std::string> { "Styles", "View" }));
        // allElements also holds the magic and Styles elements, not only views.
        collect (*document, allElements);
    }

    const juce::XmlElement& styles() const { return *document->getChildElement (0); }
    const juce::XmlElement& rootView() const { return *document->getChildElement (1); }

    // Keys name the views as the layout's designers do: R the root, H the header strip,
    // S the rule, B the body, H1..H8 the header's children, C1..C6 the string columns
    // (C6 leftmost, a gap between neighbours) and ".n" a view's n-th child.
    const juce::XmlElement* element (const std::string& key) const
    {
        // The part before the first dot picks a view; the 1-based number after it picks that
        // view's child.
        const auto dot = key.find ('.');
        const auto head = key.substr (0, dot);
        const juce::XmlElement* found = nullptr;

        if (head == "R")
            found = &rootView();
        else if (head == "H" || head == "S" || head == "B")
            found = rootView().getChildElement (std::string ("HSB").find (head[0]));
        else if (head[0] == 'H')
            found = element ("H")->getChildElement (std::stoi (head.substr (1)) - 1);
        else if (head[0] == 'C')
            found = element ("B")->getChildElement (2 * (kStrings - std::stoi (head.substr (1))));

        if (found != nullptr && dot != std::string::npos)
            found = found->getChildElement (std::stoi (key.substr (dot + 1)) - 1);

        return found;
    }

    // Owns the parsed tree; allElements and every pointer element() returns point into it.
    std::unique_ptr<juce::XmlElement> document;
    std::vector<const juce::XmlElement*> allElements;
};

TEST (LayoutText, isAsciiWithCrLfLineEndsBetweenTheDeclarationAndOneClosingZeroByte)
{
    // At least one byte besides the closing zero.
    ASSERT_GT (BinaryData::magic_xmlSize, 1);
    EXPECT_EQ (BinaryData::magic_xml[BinaryData::magic_xmlSize - 1], '\0');

    const auto text = layoutText();
    EXPECT_TRUE (text.starts_with (kDeclaration));

    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const auto byte = static_cast<unsigned char> (text[i]);
        // No zero byte inside the text and nothing above 0x7f, so the text is plain ASCII.
        ASSERT_TRUE (byte >= 0x01 && byte <= 0x7f) << "byte " << static_cast<int> (byte) << " at " << i;

        if (byte == '\r')
        {
            // Every CR must be followed by LF and every LF preceded by CR, so mixed line ends
            // fail.
            ASSERT_TRUE (i + 1 < text.size() && text[i + 1] == '\n') << "lone CR at " << i;
        }
        if (byte == '\n')
        {
            ASSERT_TRUE (i > 0 && text[i - 1] == '\r') << "LF without CR at " << i;
        }
    }
}

TEST_F (LayoutDocument, styleSheetHoldsTheDefaultStyleWithItsRulesInOrder)
{
    // Exactly one Style element.
    ASSERT_EQ (childNamesOf (styles()), std::vector<std::string> { "Style" });
    const auto& style = *styles().getChildElement (0);
    EXPECT_EQ (attributesOf (style), (std::map<std::string, std::string> { { "name", "default" } }));
    ASSERT_EQ (childNamesOf (style), (std::vector<std::string> { "Nodes", "Classes", "Types", "Palettes" }));

    auto withZeroBoxAndClear = kZeroBox;
    // Plot and XYDragComponent share the zero box plus the clear background.
    withZeroBoxAndClear.insert (kClear.begin(), kClear.end());

    using Rules = std::vector<std::pair<std::string, std::map<std::string, std::string>>>;
    // Each section's rules in order; Nodes is empty and Palettes holds one default palette with no
    // attributes.
    const std::map<std::string, Rules> expected {
        { "Nodes", {} },
        { "Classes",
          { { "plot-view", { { "border", "2" }, { "background-color", "black" }, { "border-color", "silver" }, { "display", "contents" } } },
            { "nomargin", { { "margin", "0" }, { "padding", "0" }, { "border", "0" } } },
            { "group", { { "margin", "5" }, { "padding", "5" }, { "border", "2" }, { "flex-direction", "column" } } },
            { "transparent", { { "background-color", "transparentblack" } } } } },
        { "Types",
          { { "Slider", { { "border", "0" }, { "slider-textbox", "textbox-below" } } },
            { "ToggleButton", { { "border", "0" }, { "max-height", "50" }, { "caption-size", "0" }, { "text", "Active" } } },
            { "TextButton", { { "border", "0" }, { "max-height", "50" }, { "caption-size", "0" } } },
            { "ComboBox", { { "border", "0" }, { "max-height", "50" }, { "caption-size", "0" } } },
            { "Plot", withZeroBoxAndClear },
            { "XYDragComponent", withZeroBoxAndClear } } },
        { "Palettes", { { "default", {} } } },
    };

    for (const auto* section : style.getChildIterator())
    {
        SCOPED_TRACE (section->getTagName());
        // at() would throw for an unexpected section, but the assertion on the four names above
        // rules that out.
        const auto& rules = expected.at (section->getTagName().toStdString());
        ASSERT_EQ (section->getNumChildElements(), static_cast<int> (rules.size()));

        for (int i = 0; i < section->getNumChildElements(); ++i)
        {
            const auto& rule = *section->getChildElement (i);
            EXPECT_EQ (rule.getTagName().toStdString(), rules[static_cast<std::size_t> (i)].first);
            EXPECT_EQ (attributesOf (rule), rules[static_cast<std::size_t> (i)].second);
            // Every rule must be a leaf.
            EXPECT_EQ (rule.getNumChildElements(), 0);
        }
    }
}

TEST_F (LayoutDocument, viewTreeHasTheHeaderTheRuleAndTheBodyWithSixColumns)
{
    // H3, H4 and the columns are absent here: the header sliders are checked by their attributes
    // and the columns by the loop below.
    const std::map<std::string, std::vector<std::string>> expectedChildren {
        { "R", { "View", "View", "View" } },
        { "H", { "View", "View", "Slider", "Slider", "View", "View", "View", "View" } },
        { "S", {} },
        { "B", { "View", "View", "View", "View", "View", "View", "View", "View", "View", "View", "View" } },
        { "H1", { "TextButton" } },
        { "H2", {} },
        { "H5", { "Slider" } },
        { "H6", { "Slider" } },
        { "H7", {} },
        { "H8", { "TextButton", "TextButton" } },
    };

    for (const auto& [key, names] : expectedChildren)
    {
        SCOPED_TRACE (key);
        ASSERT_NE (element (key), nullptr);
        EXPECT_EQ (childNamesOf (*element (key)), names);
    }

    // Odd indexes 1, 3, 5, 7 and 9 are the five gaps between the six columns, and they hold
    // nothing.
    for (int gap = 1; gap < 2 * kStrings - 1; gap += 2)
        EXPECT_EQ (element ("B")->getChildElement (gap)->getNumChildElements(), 0);

    for (int string = 1; string <= kStrings; ++string)
    {
        const auto n = std::to_string (string);
        SCOPED_TRACE (columnKey (string));
        // Each column holds a gain slider, its Amp readout, an inner gap, then a label with the
        // MIDI note readout and a label with the semitone readout, numbered by string.
        EXPECT_EQ (childNamesOf (*element (columnKey (string))),
                   (std::vector<std::string> { "Slider", "Amp" + n, "View", "Label", "MidiNote" + n, "Label", "Semitones" + n }));
    }
}

TEST_F (LayoutDocument, viewsCarryTheirBindingsSizesAndImages)
{
    struct Expectation
    {
        std::string key;
        std::map<std::string, std::string> attributes;
    };

    // Each expectation is a subset: the listed attributes must be present with exactly these
    // values, an empty value included, and other attributes are allowed.
    std::vector<Expectation> expectations {
        { "R", { { "id", "root" }, { "background-color", "FF0080D6" }, { "min-width", "800" }, { "max-width", "800" },
                 { "min-height", "400" }, { "max-height", "400" }, { "flex-direction", "column" }, { "resizable", "1" },
                 { "resize-corner", "0" } } },
        { "H", { { "min-height", "70" }, { "max-height", "70" }, { "background-image", "brick_png" }, { "image-placement", "fill" },
                 { "background-alpha", "1" }, { "background-gradient", "linear-gradient(354,0% ff199eff,99% ff1d74cc)" } } },
        { "S", { { "background-color", "EEE0DDCE" }, { "min-width", "" }, { "min-height", "1" }, { "max-height", "1" } } },
        { "B", { { "background-image", "eggshell_png" }, { "image-placement", "fill" },
                 { "background-gradient", "linear-gradient(345,0% ff0080d5,67% ff0064b0)" }, { "background-alpha", "1" } } },
        { "H1", { { "background-image", "Tonquil_png" }, { "min-width", "200" }, { "max-width", "200" }, { "min-height", "" } } },
        { "H1.1", { { "margin", "0" }, { "padding", "-3" }, { "border", "0" }, { "radius", "0" }, { "button-color", "00000000" },
                    { "button-on-color", "00000000" }, { "border-color", "00000000" }, { "onClick", "about" } } },
        { "H8.1", { { "padding", "3" }, { "text", "I/O" }, { "button-color", "25000000" }, { "onClick", "audio-settings" } } },
        { "H8.2", { { "padding", "3" }, { "text", "About" }, { "button-color", "25000000" }, { "onClick", "about" } } },
    };

    const std::map<std::string, std::string> headerSlider { { "slider-type", "linear-horizontal" }, { "slider-textbox", "textbox-above" },
                                                            { "interval", "1" }, { "min-width", "110" }, { "max-width", "110" },
                                                            { "min-height", "53" }, { "max-height", "53" }, { "slider-thumb", "FFE3E2DD" },
                                                            { "slider-text-outline", "00000000" } };
    // Structured bindings over a braced list of tuples give both header sliders the shared
    // attributes plus their own caption, parameter and range.
    for (const auto& [key, caption, parameter, minimum, maximum] :
         { std::tuple { "H3", "Bend Range", "/Tonquil/Bend_Range", "1", "48" },
           std::tuple { "H4", "Low Vel Cut", "/Tonquil/Low_Velocity_Cut", "0", "127" } })
    {
        auto attributes = headerSlider;
        // insert keeps existing keys, which changes nothing here because headerSlider holds none
        // of these four.
        attributes.insert ({ { "caption", caption }, { "parameter", parameter }, { "min-value", minimum }, { "max-value", maximum } });
        expectations.push_back ({ key, attributes });
    }

    for (const auto& [key, name] : { std::pair { "H5", "Pressure" }, std::pair { "H6", "Brightness" } })
    {
        expectations.push_back ({ key, { { "caption", name }, { "display", "contents" }, { "flex-direction", "column" }, { "min-width", "80" },
                                         { "max-width", "80" }, { "min-height", "80" }, { "max-height", "80" } } });
        // The switch inside each of H5 and H6 binds the parameter of the same name.
        expectations.push_back ({ std::string (key) + ".1",
                                  { { "parameter", std::string ("/Tonquil/") + name }, { "slider-type", "linear-horizontal" },
                                    { "slider-textbox", "no-textbox" }, { "filmstrip", "switch_png" }, { "num-filmstrip-images", "2" },
                                    { "min-value", "0" }, { "max-value", "1" }, { "interval", "1" }, { "pos-x", "10" }, { "pos-y", "15" },
                                    { "pos-width", "70" }, { "pos-height", "20" } } });
    }

    for (int string = 1; string <= kStrings; ++string)
    {
        const auto n = std::to_string (string);
        const auto c = columnKey (string);
        expectations.push_back ({ c, { { "flex-direction", "column" }, { "min-width", "80" }, { "max-width", "80" }, { "caption", n },
                                       { "caption-size", "22" }, { "caption-color", "FF000000" } } });
        // The gain knob is bound to the string's gain parameter and drawn from the 128-frame knob
        // strip.
        expectations.push_back ({ c + ".1", { { "caption", "Gain" }, { "caption-size", "20" }, { "parameter", "/Tonquil/Inputs/In_" + n + "/gain" + n },
                                              { "slider-type", "rotary-horizontal-vertical" }, { "slider-textbox", "no-textbox" },
                                              { "filmstrip", "knob_turq2_png" }, { "num-filmstrip-images", "128" }, { "min-width", "80" },
                                              { "max-width", "80" }, { "min-height", "100" }, { "max-height", "100" } } });
        // Child 3 is the inner gap, checked in the next test.
        expectations.push_back ({ c + ".2", { { "min-width", "80" }, { "max-width", "80" }, { "min-height", "25" }, { "max-height", "25" } } });
        expectations.push_back ({ c + ".4", { { "caption", "MIDI Note" } } });
        expectations.push_back ({ c + ".5", { { "min-width", "80" }, { "max-width", "80" }, { "min-height", "50" }, { "max-height", "50" } } });
        expectations.push_back ({ c + ".6", { { "caption", "Semitones" } } });
        expectations.push_back ({ c + ".7", { { "min-width", "80" }, { "max-width", "80" }, { "min-height", "50" }, { "max-height", "50" } } });
    }

    for (const auto& expectation : expectations)
    {
        SCOPED_TRACE (expectation.key);
        const auto* view = element (expectation.key);
        ASSERT_NE (view, nullptr);
        const auto attributes = attributesOf (*view);

        for (const auto& [name, value] : expectation.attributes)
        {
            // ASSERT returns from the whole test at the first missing attribute.
            ASSERT_TRUE (attributes.contains (name)) << name;
            EXPECT_EQ (attributes.at (name), value) << name;
        }
    }
}

TEST_F (LayoutDocument, gapsAreClearAndEveryOtherViewBelowTheRootHasTheZeroBox)
{
    // The header's gaps and the gap inside each column are only clear; the gaps
    // between the columns also have the zero box.
    std::vector<const juce::XmlElement*> clearGaps { element ("H2"), element ("H7") };
    // The third child of each column is its inner gap.
    for (int string = 1; string <= kStrings; ++string)
        clearGaps.push_back (element (columnKey (string))->getChildElement (2));

    auto zeroBoxAndClear = kZeroBox;
    zeroBoxAndClear.insert (kClear.begin(), kClear.end());

    // These gaps must carry exactly the clear background and nothing else.
    for (const auto* gap : clearGaps)
        EXPECT_EQ (attributesOf (*gap), kClear);
    // Gaps between columns carry exactly the zero box and the clear background.
    for (int gap = 1; gap < 2 * kStrings - 1; gap += 2)
        EXPECT_EQ (attributesOf (*element ("B")->getChildElement (gap)), zeroBoxAndClear);

    std::vector<const juce::XmlElement*> views;
    // Starting at the root view means the root itself must also carry the zero box.
    collect (rootView(), views);
    const std::set<const juce::XmlElement*> buttonsWithOwnPadding { element ("H1.1"), element ("H8.1"), element ("H8.2") };
    const std::set<const juce::XmlElement*> opaqueOrTextured { element ("R"), element ("H"), element ("S"), element ("B") };

    for (const auto* view : views)
    {
        if (std::find (clearGaps.begin(), clearGaps.end(), view) != clearGaps.end())
            continue;

        SCOPED_TRACE (view->getTagName() + " " + view->getStringAttribute ("caption"));
        const auto attributes = attributesOf (*view);

        for (const auto& [name, value] : kZeroBox)
        {
            // These three buttons set their own padding, so only padding is exempted for them.
            if (! (name == "padding" && buttonsWithOwnPadding.contains (view)))
            {
                // "(missing)" makes an absent attribute fail with a readable value instead of
                // throwing from at().
                EXPECT_EQ (attributes.contains (name) ? attributes.at (name) : "(missing)", value) << name;
            }
        }

        if (! opaqueOrTextured.contains (view))
        {
            // getStringAttribute returns an empty string when the attribute is absent, so a view
            // without background-color fails too.
            EXPECT_EQ (view->getStringAttribute ("background-color"), "00000000");
        }
    }
}

TEST_F (LayoutDocument, sharedNamesAreExactlyTheOnesTheProcessorAndEditorProvide)
{
    std::multiset<std::string> parameters, triggers, readouts;
    std::set<std::string> imageNames;
    const std::set<std::string> readoutFamilies { "Amp", "MidiNote", "Semitones" };

    for (const auto* element : allElements)
    {
        // No element may use a style class.
        EXPECT_FALSE (element->hasAttribute ("class")) << element->getTagName();

        if (element->hasAttribute ("parameter"))
            parameters.insert (element->getStringAttribute ("parameter").toStdString());
        if (element->hasAttribute ("onClick"))
            triggers.insert (element->getStringAttribute ("onClick").toStdString());
        for (const auto* attribute : { "background-image", "filmstrip" })
            if (element->hasAttribute (attribute))
                imageNames.insert (element->getStringAttribute (attribute).toStdString());

        const auto tag = element->getTagName().toStdString();
        // A readout tag is a family name plus exactly one character, such as Amp3; Amp12 or a bare
        // Amp is not counted.
        for (const auto& family : readoutFamilies)
            if (tag.starts_with (family) && tag.size() == family.size() + 1)
                readouts.insert (tag);
    }

    // Multisets catch a parameter bound twice as well as one left out.
    std::multiset<std::string> expectedParameters { "/Tonquil/Bend_Range", "/Tonquil/Low_Velocity_Cut", "/Tonquil/Pressure", "/Tonquil/Brightness" };
    std::multiset<std::string> expectedReadouts;
    for (int string = 1; string <= kStrings; ++string)
    {
        const auto n = std::to_string (string);
        expectedParameters.insert ("/Tonquil/Inputs/In_" + n + "/gain" + n);
        for (const auto& family : readoutFamilies)
            expectedReadouts.insert (family + n);
    }

    EXPECT_EQ (parameters, expectedParameters);
    EXPECT_EQ (readouts, expectedReadouts);
    // about appears twice, once for the logo button and once for the About button.
    EXPECT_EQ (triggers, (std::multiset<std::string> { "about", "about", "audio-settings" }));
    EXPECT_EQ (imageNames, (std::set<std::string> { "brick_png", "eggshell_png", "Tonquil_png", "switch_png", "knob_turq2_png" }));

    for (const auto& name : imageNames)
    {
        int size = 0;
        // Every image the layout names must also be embedded.
        EXPECT_NE (BinaryData::getNamedResource (name.c_str(), size), nullptr) << name;
    }
}
}
