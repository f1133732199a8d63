#pragma once

#include <JuceHeader.h>

#include <faust/gui/GUI.h>

#include <atomic>
#include <string>

/** A float host parameter that mirrors one zone of the engine.

    Faust's FaustPlugInAudioParameterFloat replaces JUCE's setValue by a plain zone write, so the
    value a host reads back never changes, and it gives its identifier version hint 0. This one
    keeps both in step with what hosts rely on:

    - a host change (setValue) writes the value into the zone exactly, without snapping it to the
      0.01 grid, and stores it, snapped, as the value that getValue gives back to the host;
    - a zone change reaches the host through GUI::updateAllGuis (reflectZone), and only while the
      zone lies inside the parameter's range: an out-of-range zone leaves the host at the last
      value it was told.

    JUCE keeps AudioParameterFloat's own stored value private, so the host value lives here:
    read it through getValue() (or getCurrentValueAsText()); AudioParameterFloat::get() keeps
    reporting the default.

    The processor owns every instance (addParameter); the GUI visitor that created it only holds
    it as the item registered for its zone.
*/
class ZoneParameter final : public juce::AudioParameterFloat, public uiOwnedItem
{
public:
    /** Identifier = path (version hint 1), name = label, range minimum..maximum with interval 0.01. */
    ZoneParameter (GUI& owner,
                   FAUSTFLOAT* zone,
                   const std::string& path,
                   const std::string& label,
                   float defaultValue,
                   float minimum,
                   float maximum);

    float getValue() const override;
    void setValue (float newValue) override;

    /** Faust's zone write and update of the zone's other items, with the zone read and written
        whole: the audio thread shares it. */
    void modifyZone (FAUSTFLOAT value) override;
    void reflectZone() override;

    /** Makes getValue() give the zone's value, as reflectZone would, but tells nobody. After a
        state is loaded, a host that reads the parameters back at once (a VST3 host does, through
        the edit controller) so sees the loaded values; the next sync still reports them. */
    void answerZoneQuietly();

    /** Takes the zone's value for one the host has already heard, so that a sync reports the zone
        only once it changes. Right after construction the host knows every zone's value: it is
        the default the parameter was made with. */
    void markZoneReported();

    /** Tells a listener of the processor (a VST3 host's edit controller) the zone's value, if a
        sync would report it, and nobody else. Takes no lock and allocates nothing itself, so the
        audio thread may call it; what the listener does with the value is the listener's (JUCE's
        edit controller takes a short lock, rarely contended, on JUCE's process-wide mutex).
        Leaves the cache and getValue() as they are. */
    void retellZone (juce::AudioProcessor& processor, juce::AudioProcessorListener& listener) const;

private:
    /** False for a NaN zone and for one outside the range. */
    bool isReportable (float zoneValue) const;

    std::atomic<float> hostValue;
};
