/*
 * Builds the ProcessData for the plugin's process call, with input blocks of plucked open strings.
 * The constructor points the VST3 bus buffers at the owned channel arrays and wires the
 * parameter-change and event lists into a single ProcessData. next fills each sounding string's
 * input channel with a decaying sine at that string's open-note frequency. It then advances the
 * frame count, empties the output lists and returns that same ProcessData.
 */
#include "HostAudioBlock.h"

#include "tools/synth/StandardTuning.h"

#include <cmath>
#include <numbers>

using namespace Steinberg;

namespace
{
constexpr double pluckPeak = 0.5;
constexpr double twoPi = 2.0 * std::numbers::pi;

// A remainder by infinity leaves the time as it is, and a decay over infinity keeps the peak.
float pluckSample (double hz, HostAudioBlock::Ringing ringing, long long framesSincePluck)
{
    const auto time = static_cast<double> (framesSincePluck) / HostAudioBlock::sampleRate;
    // The time modulo the repluck period drives the decay, while the sine uses the full time, so
    // its phase stays continuous across replucks.
    const auto sincePluck = std::fmod (time, ringing.repluckSeconds);
    return static_cast<float> (pluckPeak * std::exp (-sincePluck / ringing.decaySeconds) * std::sin (twoPi * hz * time));
}
}

HostAudioBlock::HostAudioBlock (const std::vector<int>& stringNumbers, Ringing ringingKind)
    : sounding (stringNumbers),
      ringing (ringingKind),
      inputParameterChanges (owned (new ParameterChangesStandIn)),
      outputParameterChanges (owned (new ParameterChangesStandIn)),
      outputEventList (owned (new EventListStandIn))
{
    // The buses hold pointers to these pointer arrays, so the arrays are filled first. As members,
    // they live as long as data does.
    for (size_t channel = 0; channel < inputs.size(); ++channel)
        inputPointers[channel] = inputs[channel].data();

    for (size_t channel = 0; channel < outputs.size(); ++channel)
        outputPointers[channel] = outputs[channel].data();

    inputBus.numChannels = inputChannels;
    inputBus.channelBuffers32 = inputPointers.data();
    outputBus.numChannels = outputChannels;
    outputBus.channelBuffers32 = outputPointers.data();

    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = frames;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
    data.inputParameterChanges = inputParameterChanges.get();
    data.outputParameterChanges = outputParameterChanges.get();
    data.outputEvents = outputEventList.get();
}

Vst::ProcessData& HostAudioBlock::next()
{
    for (const auto stringNumber : sounding)
    {
        const auto hz = tonquil::synth::noteFrequency (tonquil::synth::noteAtFret (stringNumber, 0));
        // inputOfString is 1-based, hence the −1 to reach the vector index.
        auto& channel = inputs[static_cast<size_t> (inputOfString (stringNumber) - 1)];

        for (size_t frame = 0; frame < channel.size(); ++frame)
            channel[frame] = pluckSample (hz, ringing, framesPlayed - pluckedAt + static_cast<long long> (frame));
    }

    framesPlayed += frames;
    // The output lists are cleared on every call, so what the plugin writes into them comes only
    // from the process call that follows.
    outputParameterChanges->clear();
    outputEventList->clear();
    return data;
}
