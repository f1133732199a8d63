#pragma once

#include "dsp/DecimatedSpans.h"
#include "dsp/EnvelopeFollowers.h"
#include "dsp/FourPoleLowPass.h"
#include "dsp/PitchTracker.h"
#include "dsp/StringSetup.h"
#include "dsp/StringZones.h"
#include "dsp/ZoneAccess.h"

#include <memory>

class UI;
class MapUI;

namespace tonquil
{
/** The analysis chain of one string: low-pass, decimation, pitch tracker and
    three envelope followers, with the string's twelve zones.

    Per block the engine low-passes the channel in place, decimates it in
    place, feeds the tracker and publishes "freq" and "coherence" (lowPass and
    decimateAndTrack, or the same steps for all strings side by side through
    lowPassFilter, decimate, tracker and publishPitch); then prepareFollowers
    (the block's poles from the controls), the envelope followers over every
    sample of the channel as stage 1 left it, and last publishEnvelope.
    Nothing here allocates after construction.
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

    void lowPass(float* channel, int count) noexcept;
    /** decimate, the tracker's processSamples on the decimated samples, then publishPitch. */
    void decimateAndTrack(float* channel, int count, int sampleRate) noexcept;
    /** Decimates the low-passed block in place; returns the number of decimated samples, which
        go to the tracker next. */
    int decimate(float* channel, int count) noexcept;
    int decimatedLength(int count) const noexcept;
    PitchTracker& tracker() noexcept { return *pitchTracker; }
    /** Writes "freq" and "coherence" from the tracker's last analysis that found a peak, its
        period converted to hertz through the spacing of the samples that analysis read. */
    void publishPitch(int sampleRate) noexcept;
    /** Whether the tracker has analysed a whole frame of samples heard since setSampleRate
        emptied it, past the hop in which the low-pass settles on audio that a host may resume
        after a gap: until then "freq" and "coherence" may still describe what came before. */
    bool hasRefilled() const noexcept { return pitchTracker->refilled; }
    FourPoleLowPass& lowPassFilter() noexcept { return filter; }

    void prepareFollowers(float samplePeriod, float rmsPole, float rmsPoleComplement) noexcept;
    EnvelopeFollowers<float>& envelope() noexcept { return followers; }
    /** Writes "amp3", "amp2" and "Amplitude" as the followers left them. Readers
        on other threads take each zone whole and assume no order between
        zones or samples, so only the block's last value is written. */
    void publishEnvelope() noexcept;

    /** After a block that carried a non-finite sample: restarts the filter and
        the followers from silence so that the string recovers by itself. */
    void recoverFromNonFiniteState() noexcept;

    StringZones zones;

private:
    float nominalSamplesPerFrame() const noexcept;

    StringSetup stringSetup;
    FourPoleLowPass filter;
    std::unique_ptr<PitchTracker> pitchTracker;
    float* freqZone = nullptr;
    float* coherenceZone = nullptr;
    DecimatedSpans decimatedSpans;
    /** Decimated samples per input frame in the frame the tracker analyses in this block. */
    float dueSamplesPerFrame;
    /** The same in the frame of the tracker's last analysis that found a peak: the frame its
        period was measured on. */
    float analysedSamplesPerFrame;
    EnvelopeFollowers<float> followers;
};
} // namespace tonquil
