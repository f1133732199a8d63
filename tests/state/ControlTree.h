#pragma once

#include <faust/dsp/dsp.h>
#include <faust/gui/PathBuilder.h>
#include <faust/gui/UI.h>

#include <string>
#include <vector>

/** One zone of the engine's control tree as a visitor sees it. */
struct ControlEntry
{
    std::string path;
    std::string label;
    float init = 0.0f;
    float min = 0.0f;
    float max = 0.0f;
    bool isBargraph = false;
    FAUSTFLOAT* zone = nullptr;
};

/** Every zone of a dsp's control tree, in declaration order. */
std::vector<ControlEntry> walkControlTree (dsp& engine);
