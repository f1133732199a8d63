#pragma once

#include "dsp/mydsp.h"
#include "tests/support/AnalysisPath.h"

#include <faust/gui/MapUI.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tonquil::test
{
/** An initialised engine with its eight input and two output channels, and a
    path map of its tree to read and set zones the way the processor does. */
class EngineHarness
{
public:
    static constexpr int kInputs = 8;
    static constexpr int kOutputs = 2;

    explicit EngineHarness(int sampleRate = 48000)
    {
        engine.init(sampleRate);
        engine.buildUserInterface(&paths);
    }

    /** Runs one block; fill(input, sampleIndexInBlock) gives each input sample. */
    void runBlock(int count, const std::function<float(int, int)>& fill)
    {
        for (int channel = 0; channel < kInputs; ++channel)
        {
            inputs[channel].assign(static_cast<std::size_t>(count), 0.0f);
            for (int i = 0; i < count; ++i)
                inputs[channel][static_cast<std::size_t>(i)] = fill(channel, i);
        }
        for (auto& output : outputs)
            output.assign(static_cast<std::size_t>(count), 0.0f);
        compute(count);
    }

    /** Runs compute over the channels as they stand. */
    void compute(int count)
    {
        std::array<float*, kInputs> in{};
        std::array<float*, kOutputs> out{};
        for (int channel = 0; channel < kInputs; ++channel)
            in[static_cast<std::size_t>(channel)] = inputs[channel].data();
        for (int channel = 0; channel < kOutputs; ++channel)
            out[static_cast<std::size_t>(channel)] = outputs[channel].data();
        engine.compute(count, in.data(), out.data());
    }

    float value(const std::string& path) { return paths.getParamValue(path); }
    void set(const std::string& path, float value) { paths.setParamValue(path, value); }

    float freq(int string) { return value(analysisPath(string, "freq")); }
    float coherence(int string) { return value(analysisPath(string, "coherence")); }

    mydsp engine;
    MapUI paths;
    std::array<std::vector<float>, kInputs> inputs;
    std::array<std::vector<float>, kOutputs> outputs;
};
} // namespace tonquil::test
