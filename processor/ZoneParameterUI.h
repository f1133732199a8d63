#pragma once

#include <JuceHeader.h>

#include <faust/gui/JuceParameterUI.h>

#include <vector>

class ZoneParameter;

/** The visitor that makes one host parameter per zone of the engine's control tree.

    Faust's JuceParameterUI builds the parameter paths; this subclass only swaps its float
    parameter for ZoneParameter, for every slider, number entry and bargraph (a bargraph
    defaults to 0). Buttons and check buttons stay Faust's bool parameters.
*/
class ZoneParameterUI final : public JuceParameterUI
{
public:
    explicit ZoneParameterUI (juce::AudioProcessor* processorToUse);

    void addVerticalSlider (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT init,
                            FAUSTFLOAT min, FAUSTFLOAT max, FAUSTFLOAT step) override;
    void addHorizontalSlider (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT init,
                              FAUSTFLOAT min, FAUSTFLOAT max, FAUSTFLOAT step) override;
    void addNumEntry (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT init,
                      FAUSTFLOAT min, FAUSTFLOAT max, FAUSTFLOAT step) override;
    void addHorizontalBargraph (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT min, FAUSTFLOAT max) override;
    void addVerticalBargraph (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT min, FAUSTFLOAT max) override;

    /** Every parameter this visitor made, in the order of the walk; the processor owns them. */
    const std::vector<ZoneParameter*>& zoneParameters() const { return made; }

private:
    void addZoneParameter (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT init, FAUSTFLOAT min, FAUSTFLOAT max);

    juce::AudioProcessor& processor;
    std::vector<ZoneParameter*> made;
};
