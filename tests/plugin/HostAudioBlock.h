#pragma once

#include "EventListStandIn.h"
#include "ParameterChangesStandIn.h"

#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>

#include <array>
#include <chrono>
#include <vector>

/** One block of audio as a host hands it to the plug-in's process call, played again and again.

    Eight inputs, as the plug-in's input bus has, fed by position whatever the bus's speaker
    arrangement: the pass-through pair comes first and stays silent, and each sounding string's
    input (string s on input s + 2) carries its open string, plucked at the first block and then
    ringing as the block's Ringing says. Two outputs, parameter changes in (none) and out, events
    out only, and no transport, as from a host that is not playing its timeline.
*/
class HostAudioBlock final
{
public:
    static constexpr Steinberg::Vst::SampleRate sampleRate = 48000.0;
    static constexpr Steinberg::int32 frames = 256;
    static constexpr std::chrono::microseconds duration { static_cast<long long> (frames * 1.0e6 / sampleRate) };

    /** The host input, counted from 1, that carries a string: the pass-through pair comes first. */
    static constexpr int inputOfString (int stringNumber) { return passThroughInputs + stringNumber; }

    /** How a plucked string rings on. */
    struct Ringing
    {
        /** The time constant of its exponential decay; infinity for a steady tone. */
        double decaySeconds;
        /** How often it is plucked again; infinity for once. */
        double repluckSeconds;
    };

    /** Plucked again and again, so that the analysis keeps moving. */
    static constexpr Ringing repeatedPlucks { 0.15, 0.5 };

    /** stringNumbers: the strings (1 to 6) that sound; none for silence. */
    explicit HostAudioBlock (const std::vector<int>& stringNumbers, Ringing ringing = repeatedPlucks);

    HostAudioBlock (const HostAudioBlock&) = delete;
    HostAudioBlock& operator= (const HostAudioBlock&) = delete;

    /** Plucks the sounding strings afresh from the next block on. */
    void pluck() { pluckedAt = framesPlayed; }

    /** Writes the next frames of the plucks into the inputs, empties the output changes and events
        and returns the data for one process call. */
    Steinberg::Vst::ProcessData& next();

    /** The parameter changes that the last process call reported. */
    ParameterChangesStandIn& outputChanges() { return *outputParameterChanges; }

    /** The events, MIDI among them, that the last process call sent out. */
    EventListStandIn& outputEvents() { return *outputEventList; }

private:
    static constexpr int inputChannels = 8;
    static constexpr int passThroughInputs = 2;
    static constexpr int outputChannels = 2;

    using Channel = std::array<float, static_cast<size_t> (frames)>;

    std::vector<int> sounding;
    Ringing ringing;
    long long framesPlayed = 0;
    long long pluckedAt = 0;

    std::array<Channel, inputChannels> inputs {};
    std::array<Channel, outputChannels> outputs {};
    std::array<float*, inputChannels> inputPointers {};
    std::array<float*, outputChannels> outputPointers {};
    Steinberg::Vst::AudioBusBuffers inputBus {};
    Steinberg::Vst::AudioBusBuffers outputBus {};
    Steinberg::IPtr<ParameterChangesStandIn> inputParameterChanges;
    Steinberg::IPtr<ParameterChangesStandIn> outputParameterChanges;
    Steinberg::IPtr<EventListStandIn> outputEventList;
    Steinberg::Vst::ProcessData data;
};
