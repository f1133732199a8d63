/*
 * Wraps a film-strip slider as a layout item. Lookup tables turn style texts into slider and
 * text-box styles. Each update rebuilds everything from the node's properties: style, text box,
 * parameter binding, an optional narrower range and the film strip.
 */
#include "kit/SliderItem.h"

#include "kit/MagicGUIBuilder.h"
#include "kit/NamedImages.h"
#include "kit/ParameterLookup.h"
#include "kit/StyleValues.h"

#include <map>

namespace foleys
{

namespace
{
// Returns the mapped value, or the fallback for a name not in the map, including an empty one.
template <typename Value>
Value namedOr (const std::map<juce::String, Value>& named, const juce::String& name, Value fallback)
{
    const auto found = named.find (name);
    return found != named.end() ? found->second : fallback;
}

juce::Slider::SliderStyle sliderStyleFor (const juce::String& name)
{
    static const std::map<juce::String, juce::Slider::SliderStyle> styles {
        { "linear-horizontal", juce::Slider::LinearHorizontal },
        { "linear-vertical", juce::Slider::LinearVertical },
        { "linear-bar", juce::Slider::LinearBar },
        { "linear-bar-vertical", juce::Slider::LinearBarVertical },
        { "rotary", juce::Slider::Rotary },
        { "rotary-horizontal", juce::Slider::RotaryHorizontalDrag },
        { "rotary-vertical", juce::Slider::RotaryVerticalDrag },
        { "rotary-horizontal-vertical", juce::Slider::RotaryHorizontalVerticalDrag },
        { "inc-dec", juce::Slider::IncDecButtons },
    };

    // Unknown names, such as a misspelling, fall back to rotary-horizontal-vertical, the same as
    // the style sheet's default.
    return namedOr (styles, name, juce::Slider::RotaryHorizontalVerticalDrag);
}

juce::Slider::TextEntryBoxPosition textBoxFor (const juce::String& name)
{
    static const std::map<juce::String, juce::Slider::TextEntryBoxPosition> positions {
        { "no-textbox", juce::Slider::NoTextBox },
        { "textbox-above", juce::Slider::TextBoxAbove },
        { "textbox-below", juce::Slider::TextBoxBelow },
        { "textbox-left", juce::Slider::TextBoxLeft },
        { "textbox-right", juce::Slider::TextBoxRight },
    };

    return namedOr (positions, name, juce::Slider::TextBoxBelow);
}

// JUCE's own text box size for a slider.
constexpr int kTextBoxWidth = 80;
constexpr int kTextBoxHeight = 20;
} // namespace

SliderItem::SliderItem (MagicGUIBuilder& builder, const juce::ValueTree& node) : GuiItem (builder, node)
{
    setColourTranslation ({
        { "slider-background", juce::Slider::backgroundColourId },
        { "slider-thumb", juce::Slider::thumbColourId },
        { "slider-track", juce::Slider::trackColourId },
        { "rotary-fill", juce::Slider::rotarySliderFillColourId },
        { "rotary-outline", juce::Slider::rotarySliderOutlineColourId },
        { "slider-text", juce::Slider::textBoxTextColourId },
        { "slider-text-background", juce::Slider::textBoxBackgroundColourId },
        { "slider-text-highlight", juce::Slider::textBoxHighlightColourId },
        { "slider-text-outline", juce::Slider::textBoxOutlineColourId },
    });

    addAndMakeVisible (slider);
}

void SliderItem::update()
{
    // The old binding goes first, so the restyling and re-ranging below never drive the previously
    // bound parameter, and a node whose `parameter` no longer matches ends up unbound.
    attachment.reset();

    slider.setSliderStyle (sliderStyleFor (getProperty ("slider-type").toString()));
    slider.setTextBoxStyle (textBoxFor (getProperty ("slider-textbox").toString()), false, kTextBoxWidth, kTextBoxHeight);

    const auto text = [this] (const char* name) { return getProperty (name).toString(); };
    const auto minimum = parseNumber (text ("min-value"));
    const auto maximum = parseNumber (text ("max-value"));
    // A negative or unreadable interval becomes 0, which leaves the range continuous; an interval
    // of 1 with min 0 and max 10 allows only 0, 1, ... 10.
    const auto interval = std::max (0.0f, parseNumber (text ("interval")).value_or (0.0f));

    // Binding happens before the node's range is applied, so that range is set after whatever the
    // attachment gives the slider.
    if (auto* parameter = findParameter (getMagicState().getProcessor(), text ("parameter")))
        attachment = std::make_unique<juce::SliderParameterAttachment> (*parameter, slider);

    // The node's own range narrows what the parameter offers (for example to whole steps).
    if (minimum && maximum && *minimum < *maximum)
    {
        const auto value = slider.getValue();
        slider.setRange (*minimum, *maximum, interval);
        // The value from before setRange is put back, constrained to the new range and interval,
        // without a notification, so restyling does not write to the bound parameter.
        slider.setValue (value, juce::dontSendNotification);
    }

    // A missing or unreadable count gives 0 frames; 11.6 rounds to 12.
    const auto frames = juce::roundToInt (parseNumber (text ("num-filmstrip-images")).value_or (0.0f));
    slider.setFilmStrip (getNamedImage (text ("filmstrip")), frames);
}

} // namespace foleys
