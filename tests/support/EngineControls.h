/*
 * Lists the engine's controls as the tests expect hosts to see them, each with its path, display
 * name, range and default, built in declaration order.
 */
#pragma once

#include <string>
#include <vector>

namespace tonquil::test
{
/** One control of the engine as a host sees it: identifier, name, range and default. */
struct EngineControl
{
    std::string path;
    std::string name;
    float min;
    float max;
    float defaultValue;
};

/** The engine's 76 controls in declaration order, the order in which hosts list them. */
inline std::vector<EngineControl> engineControls()
{
    /* Bend_Range and Brightness come first and Low_Velocity_Cut and Pressure last, with twelve
       rows per string between: 2 + 6 × 12 + 2 = 76. */
    std::vector<EngineControl> table {
        { "/Tonquil/Bend_Range", "Bend Range", 1.0f, 48.0f, 48.0f },
        { "/Tonquil/Brightness", "Brightness", 0.0f, 1.0f, 1.0f },
    };

    for (int string = 1; string <= 6; ++string)
    {
        const auto in = "/Tonquil/Inputs/In_" + std::to_string (string);
        const auto analysis = in + "/Analysis/";
        /* The gain name is its bare last path element, such as gain3, while every other name is
           its path's last element with underscores turned into spaces. */
        const auto gain = "gain" + std::to_string (string);
        /* Amplitude, amp2 and amp3 appear here but not among the saved records the state tests
           expect. */
        const std::vector<EngineControl> rows {
            { analysis + "Envelope_Sensitivity", "Envelope Sensitivity", 0.0f, 1.0f, 0.1f },
            { analysis + "Pluck_Sensitivity", "Pluck Sensitivity", 0.0f, 0.97f, 0.78f },
            { analysis + "amp_smoothing", "amp smoothing", 0.0f, 1.0f, 0.01f },
            { analysis + "Amplitude", "Amplitude", 0.0f, 1.0f, 0.0f },
            { analysis + "amp2_speed", "amp2 speed", 0.0f, 1.0f, 0.1f },
            { analysis + "amp2", "amp2", 0.0f, 1.0f, 0.0f },
            { analysis + "amp3_speed", "amp3 speed", 0.0f, 1.0f, 0.13f },
            { analysis + "amp3", "amp3", 0.0f, 1.0f, 0.0f },
            { analysis + "coherence", "coherence", 0.0f, 1.0f, 0.0f },
            { analysis + "freq_smoothing", "freq smoothing", 0.0f, 1.0f, 0.001f },
            { analysis + "freq", "freq", 20.0f, 1200.0f, 110.0f },
            { in + "/" + gain, gain, 0.0f, 10.0f, 1.0f },
        };
        table.insert (table.end(), rows.begin(), rows.end());
    }

    table.push_back ({ "/Tonquil/Low_Velocity_Cut", "Low Velocity Cut", 0.0f, 127.0f, 10.0f });
    table.push_back ({ "/Tonquil/Pressure", "Pressure", 0.0f, 1.0f, 1.0f });
    return table;
}
}
