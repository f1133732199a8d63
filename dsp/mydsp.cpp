/*
 * Drives the six string analyses behind the Faust dsp calls and keeps the shared per-rate
 * constants. instanceConstants derives the rate-dependent values, rebuilds the zone map and hands
 * each string its rate and published zones. compute clamps the count, then low-passes, decimates
 * and tracks every string, either side by side in lanes or one string after another when channels
 * share a buffer. It then prepares the followers, runs them together with the pass-through copy,
 * and publishes envelopes. The strings array is indexed by string number minus one throughout.
 */
#include "dsp/mydsp.h"

#include "dsp/StringLanes.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kInputCount = 8;
constexpr int kOutputCount = 2;
constexpr float kMinRate = 1.0f;
constexpr float kMaxRate = 192000.0f;
// 10 × ln 1000: the "Amplitude" power smoother falls to 1/1000 in 0.1 s.
constexpr float kRmsDecay = 69.07755f;

// Checks the 15 pairs among the six string inputs, indices 2 to 7, by pointer; the pass-through
// inputs 0 and 1 are not compared.
bool stringChannelsAreDistinct(float* const* inputs)
{
    for (std::size_t a = 0; a < tonquil::kStringSetups.size(); ++a)
        for (std::size_t b = a + 1; b < tonquil::kStringSetups.size(); ++b)
            if (inputs[tonquil::kStringSetups[a].inputIndex] == inputs[tonquil::kStringSetups[b].inputIndex])
                return false;
    return true;
}
} // namespace

using tonquil::Widget;

// "Bend Range" and "Brightness" come before the strings, the others after them.
const std::array<tonquil::ControlRow<mydsp>, 4> mydsp::globalControls{{
    {"Bend Range", Widget::horizontalSlider, 48.0f, 1.0f, 48.0f, 1.0f, &mydsp::bendRange},
    {"Brightness", Widget::horizontalSlider, 1.0f, 0.0f, 1.0f, 1.0f, &mydsp::brightness},
    {"Low Velocity Cut", Widget::horizontalSlider, 10.0f, 0.0f, 127.0f, 1.0f, &mydsp::lowVelocityCut},
    {"Pressure", Widget::horizontalSlider, 1.0f, 0.0f, 1.0f, 1.0f, &mydsp::pressure},
}};

mydsp::mydsp()
    : strings{{tonquil::StringAnalysis(tonquil::kStringSetups[0]), tonquil::StringAnalysis(tonquil::kStringSetups[1]),
               tonquil::StringAnalysis(tonquil::kStringSetups[2]), tonquil::StringAnalysis(tonquil::kStringSetups[3]),
               tonquil::StringAnalysis(tonquil::kStringSetups[4]), tonquil::StringAnalysis(tonquil::kStringSetups[5])}}
{
}

int mydsp::getNumInputs()
{
    return kInputCount;
}

int mydsp::getNumOutputs()
{
    return kOutputCount;
}

void mydsp::buildUserInterface(UI* ui)
{
    ui->openVerticalBox("Tonquil");
    globalControls[0].addTo(*ui, *this);
    globalControls[1].addTo(*ui, *this);
    ui->openVerticalBox("Inputs");
    for (auto& string : strings)
        string.buildUserInterface(*ui);
    ui->closeBox();
    globalControls[2].addTo(*ui, *this);
    globalControls[3].addTo(*ui, *this);
    ui->closeBox();
}

int mydsp::getSampleRate()
{
    return sampleRate;
}

void mydsp::init(int sampleRateToUse)
{
    instanceInit(sampleRateToUse);
}

void mydsp::instanceInit(int sampleRateToUse)
{
    instanceConstants(sampleRateToUse);
    instanceResetUserInterface();
    instanceClear();
}

void mydsp::instanceConstants(int sampleRateToUse)
{
    sampleRate = sampleRateToUse;
    const auto fs = static_cast<float>(sampleRateToUse);
    // Keeps the derived constants finite: a rate of 0 gives clampedRate 1 and samplePeriod 1, and
    // 250000 gives 192000. The raw sampleRate is still what the strings receive.
    clampedRate = std::min(kMaxRate, std::max(kMinRate, fs));
    samplePeriod = 1.0f / clampedRate;
    // At 48000 Hz the pole is exp(−69.07755/48000) ≈ 0.998562 and its complement ≈ 0.001438; after
    // 4800 samples the pole has decayed to exp(−6.9078) ≈ 0.001.
    rmsPole = std::exp(-(kRmsDecay / clampedRate));
    rmsPoleComplement = 1.0f - rmsPole;

    // A fresh map drops addresses gathered earlier, so the strings look up only this engine's
    // current zones.
    mapUI = MapUI();
    buildUserInterface(&mapUI);
    for (auto it = strings.rbegin(); it != strings.rend(); ++it)
    {
        it->setSampleRate(sampleRateToUse);
        it->findPublishedZones(mapUI);
    }
}

void mydsp::instanceResetUserInterface()
{
    for (const auto& row : globalControls)
        row.reset(*this);
    for (auto& string : strings)
        string.resetUserInterface();
}

void mydsp::instanceClear()
{
    for (auto& string : strings)
        string.clearFollowers();
}

bool mydsp::hasRefilled(int stringNumber) const noexcept
{
    // stringNumber must lie in 1 to 6, since it indexes the array directly.
    return strings[static_cast<std::size_t>(stringNumber - 1)].hasRefilled();
}

mydsp* mydsp::clone()
{
    return new mydsp();
}

void mydsp::metadata(Meta*)
{
}

void mydsp::compute(int count, FAUSTFLOAT** inputs, FAUSTFLOAT** outputs)
{
    // A negative count becomes 0, so every loop below runs zero times.
    count = std::max(count, 0);

    // Analysing strings side by side changes nothing unless two of them share
    // a buffer; then each string is finished before the next begins.
    tonquil::StringLanes lanes(strings, inputs);
    // The lanes object is built even on the shared-buffer path, because follow below always goes
    // through it.
    if (stringChannelsAreDistinct(inputs))
    {
        lanes.lowPass(count);
        lanes.decimateAndTrack(count);
        for (auto& string : strings)
            string.publishPitch(sampleRate);
    }
    else
    {
        // Each string finishes filtering, decimating and tracking its buffer before the next
        // string reads it. Here the rate goes straight to decimateAndTrack, while the lane path
        // publishes pitch in a separate pass.
        for (auto it = strings.rbegin(); it != strings.rend(); ++it)
        {
            float* channel = inputs[it->setup().inputIndex];
            it->lowPass(channel, count);
            it->decimateAndTrack(channel, count, sampleRate);
        }
    }

    // Followers get the period and pole pair from instanceConstants before follow reads them.
    for (auto& string : strings)
        string.prepareFollowers(samplePeriod, rmsPole, rmsPoleComplement);

    // follow keeps its documented sample order whatever buffers coincide, so it needs no fallback.
    lanes.follow(count, inputs, outputs);

    for (auto& string : strings)
    {
        // An empty block publishes no envelope, leaving the last values in the zones.
        if (count > 0)
            string.publishEnvelope();
        // Runs even for an empty block.
        string.recoverFromNonFiniteState();
    }
}
