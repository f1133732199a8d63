/*
 * Carries out one string's analysis. A table of rows plus a gain row labelled per string builds
 * and resets its zones. lowPass and decimate rewrite the channel in place, the pitch tracker reads
 * the decimated samples, and publishPitch converts the tracker's period to hertz. decimate records
 * the sample spacing of each tracker frame through decimatedSpans, so the period is scaled by the
 * spacing of the frame it was measured on. findPublishedZones must run before pitch reaches any
 * zone, and follower state persists across blocks while prepareFollowers recomputes the poles each
 * block.
 */
#include "dsp/StringAnalysis.h"

#include "dsp/ControlRow.h"
#include "dsp/LanczosResampler.h"

#include <faust/gui/MapUI.h>

#include <cmath>
#include <new>

namespace tonquil
{
namespace
{
// Turns a time in which the smoothed power falls to 1/1000 into a time constant: 1 / ln 1000.
constexpr float kDecayTimeToTimeConstant = 0.14476483f;
// Time constants smaller than 2^-23 s give the pole 0: the follower takes each sample as it is.
constexpr float kShortestTimeConstant = 1.1920929e-07f;

using Row = ControlRow<StringZones>;
using enum Widget;

// The rows inside the string's "Analysis" box, in the order a visitor sees them.
const std::array<Row, 11> kAnalysisControls{{
    {"Envelope Sensitivity", horizontalSlider, 0.1f, 0.0f, 1.0f, 0.01f, &StringZones::envelopeSensitivity},
    {"Pluck Sensitivity", horizontalSlider, 0.78f, 0.0f, 0.97f, 0.01f, &StringZones::pluckSensitivity},
    {"amp smoothing", horizontalSlider, 0.01f, 0.0f, 1.0f, 0.001f, &StringZones::ampSmoothing,
     {{{"0", ""}, {"style", "knob"}}}},
    {"Amplitude", horizontalBargraph, 0.0f, 0.0f, 1.0f, 0.0f, &StringZones::amplitude,
     {{{"1", ""}, {"style", "numerical"}}}},
    {"amp2 speed", verticalSlider, 0.1f, 0.0f, 1.0f, 0.01f, &StringZones::amp2Speed, {{{"style", "knob"}}}},
    {"amp2", horizontalBargraph, 0.0f, 0.0f, 1.0f, 0.0f, &StringZones::amp2, {{{"style", "numerical"}}}},
    {"amp3 speed", verticalSlider, 0.13f, 0.0f, 1.0f, 0.01f, &StringZones::amp3Speed, {{{"style", "knob"}}}},
    {"amp3", horizontalBargraph, 0.0f, 0.0f, 1.0f, 0.0f, &StringZones::amp3, {{{"style", "numerical"}}}},
    {"coherence", numEntry, 0.0f, 0.0f, 1.0f, 0.01f, &StringZones::coherence, {{{"hidden", "1"}}}},
    {"freq smoothing", horizontalSlider, 0.001f, 0.0f, 1.0f, 0.001f, &StringZones::freqSmoothing,
     {{{"style", "knob"}}}},
    {"freq", numEntry, 110.0f, 20.0f, 1200.0f, 0.01f, &StringZones::freq, {{{"hidden", "1"}}}},
}};

// The gain sits in the string's box itself; its label carries the string number.
Row gainControl(const StringSetup& setup)
{
    // Default 1, range 0 to 10, no metadata; the row is rebuilt on each call because its label
    // comes from the setup.
    return {setup.gainLabel, verticalSlider, 1.0f, 0.0f, 10.0f, 0.01f, &StringZones::gain};
}

float pole(float timeConstant, float samplePeriod)
{
    // Pole of a one-pole smoother, exp(−T/τ). With amp3 speed 0.13 at 48 kHz: τ = 0.13 · 0.14476 ≈
    // 0.01882 s, T/τ ≈ 0.001107, pole ≈ 0.99889. A speed of 0 gives pole 0.
    return std::fabs(timeConstant) < kShortestTimeConstant ? 0.0f : std::exp(-(samplePeriod / timeConstant));
}

std::unique_ptr<PitchTracker> createTracker()
{
    auto tracker = PitchTracker::create();
    // A null tracker becomes bad_alloc, so every constructed StringAnalysis holds a tracker, which
    // the other methods dereference without checking.
    if (tracker == nullptr)
        throw std::bad_alloc();
    return tracker;
}
} // namespace

// Both spacings start at the nominal 1/decimation (0.25 for decimation 4), so publishPitch has a
// spacing before any analysis finds a peak.
StringAnalysis::StringAnalysis(const StringSetup& setupToUse)
    : stringSetup(setupToUse),
      pitchTracker(createTracker()),
      dueSamplesPerFrame(nominalSamplesPerFrame()),
      analysedSamplesPerFrame(nominalSamplesPerFrame())
{
}

void StringAnalysis::buildUserInterface(UI& ui)
{
    ui.openHorizontalBox(stringSetup.boxLabel);
    // Faust UIs apply a declaration to the next box or widget opened, here the "Analysis" box.
    ui.declare(nullptr, "1", "");
    ui.openHorizontalBox("Analysis");
    for (const auto& row : kAnalysisControls)
        row.addTo(ui, zones);
    ui.closeBox();
    gainControl(stringSetup).addTo(ui, zones);
    ui.closeBox();
}

void StringAnalysis::resetUserInterface() noexcept
{
    for (const auto& row : kAnalysisControls)
        row.reset(zones);
    gainControl(stringSetup).reset(zones);
}

void StringAnalysis::setSampleRate(int sampleRate) noexcept
{
    // The filter gets the rate as given, not limited like the followers' rate.
    filter.setSampleRate(static_cast<float>(sampleRate));
    // Resonance 0 at the setup's fixed cutoff. The spans are cleared along with the tracker input
    // they describe.
    filter.setCutoffResonance(stringSetup.cutoff, 0.0f);
    pitchTracker->setFrameSize();
    decimatedSpans.clear();
}

void StringAnalysis::findPublishedZones(MapUI& paths)
{
    // at() throws when a path is missing, so an absent zone fails here instead of during
    // processing.
    freqZone = paths.getFullpathMap().at(stringSetup.freqPath);
    coherenceZone = paths.getFullpathMap().at(stringSetup.coherencePath);
}

void StringAnalysis::clearFollowers() noexcept
{
    // Only state is cleared; the poles and gains come from the next prepareFollowers.
    followers.amp3Power = 0.0f;
    followers.amp2Power = 0.0f;
    followers.rmsPower = 0.0f;
    followers.amplitudeState = 0.0f;
}

void StringAnalysis::lowPass(float* channel, int count) noexcept
{
    // A local copy keeps the filter state in registers: the channel could alias it otherwise.
    FourPoleCascade<float> cascade = filter.sections();
    for (int i = 0; i < count; ++i)
        channel[i] = cascade.tick(channel[i]);
    // Without this write-back the next block would start from the state this block began with.
    filter.keepState(cascade);
}

void StringAnalysis::decimateAndTrack(float* channel, int count, int sampleRate) noexcept
{
    const int decimated = decimate(channel, count);
    pitchTracker->processSamples(channel, decimated);
    publishPitch(sampleRate);
}

int StringAnalysis::decimate(float* channel, int count) noexcept
{
    // Integer division drops the remainder: 100 samples at decimation 3 give 33.
    const int decimated = decimatedLength(count);
    // The tracker analyses its ring as it stands before this block's samples arrive.
    if (pitchTracker->analysisDue())
        dueSamplesPerFrame = decimatedSpans.samplesPerFrame(nominalSamplesPerFrame());
    // A block shorter than the decimation yields no sample and records no span.
    if (decimated > 0)
        decimatedSpans.add(count, decimated);
    // The shorter output overwrites the start of the same buffer.
    lanczosResample(channel, static_cast<std::uint64_t>(count), channel, static_cast<std::uint64_t>(decimated));
    return decimated;
}

float StringAnalysis::nominalSamplesPerFrame() const noexcept
{
    return 1.0f / static_cast<float>(stringSetup.decimation);
}

int StringAnalysis::decimatedLength(int count) const noexcept
{
    return count / stringSetup.decimation;
}

void StringAnalysis::publishPitch(int sampleRate) noexcept
{
    if (freqZone == nullptr)
        return;
    // An analysis that finds no peak keeps the period it had, and with it that period's spacing.
    if (pitchTracker->peakIndex != 0)
        analysedSamplesPerFrame = dueSamplesPerFrame;
    // Hertz = rate / period · spacing: at 48 kHz and decimation 4 (spacing 0.25), a period of
    // 109.09 decimated samples gives 12000 / 109.09 ≈ 110 Hz.
    storeZone(*freqZone, (static_cast<float>(sampleRate) / pitchTracker->period) * analysedSamplesPerFrame);
    storeZone(*coherenceZone, pitchTracker->fidelity);
}

void StringAnalysis::prepareFollowers(float samplePeriod, float rmsPole, float rmsPoleComplement) noexcept
{
    // The amp2 and amp3 speeds are times for the power to fall to 1/1000, scaled into time
    // constants; amp smoothing is used as a time constant as it stands.
    followers.amp3Pole = pole(loadZone(zones.amp3Speed) * kDecayTimeToTimeConstant, samplePeriod);
    followers.amp2Pole = pole(loadZone(zones.amp2Speed) * kDecayTimeToTimeConstant, samplePeriod);
    followers.ampPole = pole(loadZone(zones.ampSmoothing), samplePeriod);
    const float gain = loadZone(zones.gain);
    // The RMS path takes the gain squared, folded into its input weight.
    followers.gainSquared = gain * gain;
    followers.rmsGain = rmsPoleComplement * followers.gainSquared;
    followers.rmsPole = rmsPole;
}

void StringAnalysis::publishEnvelope() noexcept
{
    storeZone(zones.amp3, followers.amp3());
    storeZone(zones.amp2, followers.amp2());
    storeZone(zones.amplitude, followers.amplitudeState);
}

void StringAnalysis::recoverFromNonFiniteState() noexcept
{
    if (!filter.hasFiniteState())
        filter.clearState();
    if (!std::isfinite(followers.amp3Power) || !std::isfinite(followers.amp2Power)
        || !std::isfinite(followers.rmsPower) || !std::isfinite(followers.amplitudeState))
    {
        clearFollowers();
        // Publishing right after clearing replaces the non-finite values readers last saw with
        // those of the cleared state.
        publishEnvelope();
    }
}
} // namespace tonquil
