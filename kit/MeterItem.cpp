/*
 * Wraps a level meter as a layout item: style colour names map to the meter's colour ids, and
 * update rebinds the meter's source.
 */
#include "kit/MeterItem.h"

#include "kit/MagicGUIBuilder.h"
#include "kit/MagicLevelSource.h"

namespace foleys
{

MeterItem::MeterItem (MagicGUIBuilder& builder, const juce::ValueTree& node) : GuiItem (builder, node)
{
    setColourTranslation ({
        { "meter-background", LevelMeter::backgroundColourId },
        { "bar-color", LevelMeter::barColourId },
        { "peak-color", LevelMeter::peakColourId },
    });

    addAndMakeVisible (meter);
}

void MeterItem::update()
{
    const auto sourceName = getProperty ("source").toString();
    // An empty `source` detaches the meter without any lookup.
    meter.setSource (sourceName.isEmpty() ? nullptr : getMagicState().getObjectWithType<MagicLevelSource> (sourceName));
}

} // namespace foleys
