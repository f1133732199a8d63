#pragma once

#include "tools/synth/PluckedGuitar.h"

#include <cstdint>
#include <vector>

namespace tonquil::bench
{
/** What the benchmark plays through the processor: plucks at one rate, and how long the take runs. */
struct NoteTake
{
    double sampleRate = 0.0;
    std::int64_t lengthFrames = 0;
    std::vector<synth::Pluck> plucks;
};
}
