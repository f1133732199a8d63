#pragma once

#include "kit/GuiItem.h"
#include "kit/LevelMeter.h"

namespace foleys
{

/** A "Meter": shows the state's level source named by `source`. */
class MeterItem final : public GuiItem
{
public:
    MeterItem (MagicGUIBuilder& builder, const juce::ValueTree& node);

    juce::Component* getWrappedComponent() override { return &meter; }
    void update() override;

private:
    LevelMeter meter;
};

} // namespace foleys
