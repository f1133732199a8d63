#include "processor/FaustPlugInAudioProcessor.h"

#include "dsp/ZoneAccess.h"
#include "processor/ControlPaths.h"
#include "processor/DisplayText.h"

#include <string>

namespace
{
// The conversion treats only exactly 1 as on, while hosts may leave a switch anywhere from 0 to 1.
// Compared in double, so 0.4f (just above 0.4) counts as on and 0.39999998f does not.
constexpr double switchOnAbove = 0.4;

void snapSwitchOn (MapUI& controls, const std::string& path)
{
    auto* zone = controls.getParamZone (path);

    if (zone == nullptr)
    {
        // Before the first prepare the map is empty: Faust's lookup reports the path, and the
        // switch reads as 0, which never snaps.
        controls.getParamValue (path);
        return;
    }

    // The audio thread reads the switch meanwhile, so the zone is read and written whole.
    if (static_cast<double> (tonquil::loadZone (*zone)) > switchOnAbove)
        tonquil::storeZone (*zone, 1.0f);
}
}

void FaustPlugInAudioProcessor::timerCallback()
{
    // While a host thread makes, first prepares, loads a state into or destroys a processor, the
    // sync and the snap wait for the next tick rather than the message thread for the host.
    // Nothing is lost: the sync reports every zone that differs from what the host last heard.
    if (const std::unique_lock tickWalks { faustGuiRegistry::mutex(), std::try_to_lock }; tickWalks.owns_lock())
    {
        // The sync comes first, so a snap reaches the host one tick later. In the VST3 plug-in the
        // zone report thread syncs instead.
        if (zoneReports == nullptr)
            GUI::updateAllGuis();

        snapSwitchOn (controlMap, controlPaths::pressure);
        snapSwitchOn (controlMap, controlPaths::brightness);
    }

    const std::array<juce::String*, numStrings> noteTexts { &midiNoteText1, &midiNoteText2, &midiNoteText3,
                                                            &midiNoteText4, &midiNoteText5, &midiNoteText6 };
    const std::array<juce::String*, numStrings> semitonesTexts { &semitonesText1, &semitonesText2, &semitonesText3,
                                                                 &semitonesText4, &semitonesText5, &semitonesText6 };
    const std::array<juce::String*, numStrings> levelTexts { &ampText1, &ampText2, &ampText3,
                                                             &ampText4, &ampText5, &ampText6 };

    for (auto index = numStrings - 1; index >= 0; --index)
    {
        const auto i = static_cast<size_t> (index);
        *noteTexts[i] = makeNoteText (currentNote[i].load());
        *semitonesTexts[i] = makeSemitonesText (bendSemitones[i].load());
        *levelTexts[i] = makeLevelText (stringVelocity[i].load());
    }
}
