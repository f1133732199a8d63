#pragma once

#include "dsp/FourPoleLowPass.h"
#include "dsp/PitchTracker.h"
#include "dsp/StringSetup.h"
#include "dsp/StringZones.h"
#include "dsp/ZoneAccess.h"

#include <cmath>
#include <memory>

class UI;
class MapUI;

namespace tonquil
{
/** The analysis chain of one string: low-pass, decimation, pitch tracker and
    three envelope followers, with the string's twelve zones.

    Per block the engine runs analyseBlock (filter, decimate and track in
    place, publish "freq" and "coherence"), then prepareFollowers (the block's
    poles from the controls), then followSample for every sample of the
    channel as analyseBlock left it. Nothing here allocates after construction.
*/
class StringAnalysis
{
public:
    /** Throws std::bad_alloc when the tracker cannot be created. */
    explicit StringAnalysis(const StringSetup& setupToUse);
    StringAnalysis(const StringAnalysis&) = delete;
    StringAnalysis& operator=(const StringAnalysis&) = delete;

    const StringSetup& setup() const noexcept { return stringSetup; }

    /** Adds the string's box "In N" with its "Analysis" box and gain. */
    void buildUserInterface(UI& ui);
    /** Writes every control's default; the bargraphs keep their values. */
    void resetUserInterface() noexcept;

    /** New filter coefficients for the rate and an emptied tracker input; the filter
        state and the tracker's last period and fidelity are kept. */
    void setSampleRate(int sampleRate) noexcept;
    /** Looks up, once, the zones that "freq" and "coherence" are published to. */
    void findPublishedZones(MapUI& paths);
    void clearFollowers() noexcept;

    void analyseBlock(float* channel, int count, int sampleRate) noexcept;
    void prepareFollowers(float samplePeriod, float rmsPoleComplement) noexcept;

    void followSample(float x, float rmsPole) noexcept
    {
        const float p = (x * x) * gainSquared;
        amp3Power = amp3Pole * amp3Power + (1.0f - amp3Pole) * p;
        storeZone(zones.amp3, std::sqrt(amp3Power));
        amp2Power = amp2Pole * amp2Power + (1.0f - amp2Pole) * p;
        storeZone(zones.amp2, std::sqrt(amp2Power));
        rmsPower = rmsPole * rmsPower + (x * x) * rmsGain;
        amplitudeState = std::sqrt(rmsPower) * (1.0f - ampPole) + ampPole * amplitudeState;
        storeZone(zones.amplitude, amplitudeState);
    }

    /** After a block that carried a non-finite sample: restarts the filter and
        the followers from silence so that the string recovers by itself. */
    void recoverFromNonFiniteState() noexcept;

    StringZones zones;

private:
    StringSetup stringSetup;
    FourPoleLowPass lowPass;
    std::unique_ptr<PitchTracker> pitchTracker;
    float* freqZone = nullptr;
    float* coherenceZone = nullptr;

    float amp3Power = 0.0f;
    float amp2Power = 0.0f;
    float rmsPower = 0.0f;
    float amplitudeState = 0.0f;

    // Fixed for one block, from the controls read at its start.
    float amp3Pole = 0.0f;
    float amp2Pole = 0.0f;
    float ampPole = 0.0f;
    float gainSquared = 0.0f;
    float rmsGain = 0.0f;
};
} // namespace tonquil
