#pragma once

#include "dsp/StringSetup.h"

#include <array>

/** The zones that the MIDI conversion reads, looked up by path once, when the first prepare fills
    the control map, so that the audio thread reads each through its address. A null address stands
    for a path the control map does not know. */
struct ConversionZones
{
    /** One string's analysis values and its envelope sensitivity. */
    struct StringZones
    {
        float* level = nullptr;
        float* frequency = nullptr;
        float* coherence = nullptr;
        float* envelopeSensitivity = nullptr;
        float* amp2 = nullptr;
        float* amp3 = nullptr;
    };

    /** Index = string number - 1. */
    std::array<StringZones, tonquil::kStringCount> strings {};
    float* lowVelocityCut = nullptr;
    float* pressure = nullptr;
    float* brightness = nullptr;
};
