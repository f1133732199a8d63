/*
 * Keeps a host float parameter and one engine zone in step in both directions. A host change comes
 * through setValue: modifyZone writes the exact value into the zone, and hostValue keeps the
 * snapped value that getValue hands back. Zone changes go the other way through reflectZone,
 * answerZoneQuietly and retellZone, and each passes on only an in-range value. fCache records the
 * value the host has already heard.
 */
#include "processor/ZoneParameter.h"

#include "dsp/ZoneAccess.h"

namespace
{
constexpr int parameterVersionHint = 1;
constexpr float parameterInterval = 0.01f;
}

ZoneParameter::ZoneParameter (GUI& owner,
                              FAUSTFLOAT* zone,
                              const std::string& path,
                              const std::string& label,
                              float defaultValue,
                              float minimum,
                              float maximum)
    : juce::AudioParameterFloat ({ juce::String (path), parameterVersionHint },
                                 juce::String (label),
                                 juce::NormalisableRange<float> (minimum, maximum, parameterInterval),
                                 defaultValue),
      uiOwnedItem (&owner, zone),
      hostValue (defaultValue)
{
}

float ZoneParameter::getValue() const
{
    return convertTo0to1 (hostValue.load());
}

void ZoneParameter::setValue (float newValue)
{
    // The zone takes the exact value; only what the host reads back is snapped to the grid.
    modifyZone (range.convertFrom0to1 (newValue));
    // The parameter's convertFrom0to1 snaps to the 0.01 interval, so 0.4567 in a 0..1 range is
    // stored as 0.46; getValue normalises it again on every read.
    hostValue = convertFrom0to1 (newValue);
}

void ZoneParameter::modifyZone (FAUSTFLOAT value)
{
    fCache = value;

    // Comparing first means a value that is already in the zone does not run updateZone again.
    if (tonquil::loadZone (*fZone) != value)
    {
        tonquil::storeZone (*fZone, value);
        fGUI->updateZone (fZone);
    }
}

void ZoneParameter::reflectZone()
{
    const auto value = tonquil::loadZone (*fZone);
    fCache = value;

    // setValueNotifyingHost runs setValue, so hostValue and the zone take the zone's value snapped
    // to the grid.
    if (isReportable (value))
        setValueNotifyingHost (range.convertTo0to1 (value));
}

void ZoneParameter::answerZoneQuietly()
{
    if (const auto value = tonquil::loadZone (*fZone); isReportable (value))
        hostValue = convertFrom0to1 (range.convertTo0to1 (value));
}

void ZoneParameter::markZoneReported()
{
    fCache = tonquil::loadZone (*fZone);
}

void ZoneParameter::retellZone (juce::AudioProcessor& processor, juce::AudioProcessorListener& listener) const
{
    if (const auto value = tonquil::loadZone (*fZone); isReportable (value))
        listener.audioProcessorParameterChanged (&processor, getParameterIndex(), range.convertTo0to1 (value));
}

bool ZoneParameter::isReportable (float zoneValue) const
{
    // Analysis zones ("freq" above all) leave their range; the host keeps its last value then.
    return zoneValue >= range.start && zoneValue <= range.end;
}
