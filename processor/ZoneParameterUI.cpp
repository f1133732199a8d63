/*
 * Sends every slider, number entry and bargraph the walk visits to addZoneParameter. That builds a
 * ZoneParameter on the path buildPath gives for the label, hands it to the processor and records
 * it in made. The step argument is dropped because every ZoneParameter uses the 0.01 interval.
 */
#include "processor/ZoneParameterUI.h"

#include "processor/ZoneParameter.h"

ZoneParameterUI::ZoneParameterUI (juce::AudioProcessor* processorToUse)
    : JuceParameterUI (processorToUse),
      processor (*processorToUse)
{
}

void ZoneParameterUI::addVerticalSlider (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT init,
                                         FAUSTFLOAT min, FAUSTFLOAT max, FAUSTFLOAT)
{
    addZoneParameter (label, zone, init, min, max);
}

void ZoneParameterUI::addHorizontalSlider (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT init,
                                           FAUSTFLOAT min, FAUSTFLOAT max, FAUSTFLOAT)
{
    addZoneParameter (label, zone, init, min, max);
}

void ZoneParameterUI::addNumEntry (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT init,
                                   FAUSTFLOAT min, FAUSTFLOAT max, FAUSTFLOAT)
{
    addZoneParameter (label, zone, init, min, max);
}

void ZoneParameterUI::addHorizontalBargraph (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT min, FAUSTFLOAT max)
{
    // A bargraph has no initial value, so its parameter defaults to 0, even where 0 lies outside
    // min..max.
    addZoneParameter (label, zone, 0, min, max);
}

void ZoneParameterUI::addVerticalBargraph (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT min, FAUSTFLOAT max)
{
    addZoneParameter (label, zone, 0, min, max);
}

void ZoneParameterUI::addZoneParameter (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT init,
                                        FAUSTFLOAT min, FAUSTFLOAT max)
{
    auto* parameter = new ZoneParameter (*this, zone, buildPath (label), label, init, min, max);
    // addParameter gives the processor ownership; made holds only a pointer, used later for state
    // loads and retelling.
    processor.addParameter (parameter);
    made.push_back (parameter);
}
