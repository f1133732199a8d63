#pragma once

#include "dsp/ZoneAccess.h"

#include <faust/gui/UI.h>

#include <array>

namespace tonquil
{
enum class Widget
{
    horizontalSlider,
    verticalSlider,
    numEntry,
    horizontalBargraph,
};

struct Declaration
{
    const char* key = nullptr;
    const char* value = nullptr;
};

/** One zone of the control tree: how a visitor sees it, and its default.

    Zones is the record that holds the zone; the same row both walks the tree
    and restores the default, so the two can never disagree.
*/
template <typename Zones>
struct ControlRow
{
    const char* label;
    Widget widget;
    float init;
    float min;
    float max;
    float step;
    float Zones::*zone;
    std::array<Declaration, 2> declarations{};

    void addTo(UI& ui, Zones& zones) const
    {
        float* address = &(zones.*zone);
        for (const auto& declaration : declarations)
            if (declaration.key != nullptr)
                ui.declare(address, declaration.key, declaration.value);
        switch (widget)
        {
            case Widget::horizontalSlider: ui.addHorizontalSlider(label, address, init, min, max, step); break;
            case Widget::verticalSlider: ui.addVerticalSlider(label, address, init, min, max, step); break;
            case Widget::numEntry: ui.addNumEntry(label, address, init, min, max, step); break;
            case Widget::horizontalBargraph: ui.addHorizontalBargraph(label, address, min, max); break;
        }
    }

    /** Bargraphs are outputs of the engine and keep their value. */
    void reset(Zones& zones) const
    {
        if (widget != Widget::horizontalBargraph)
            storeZone(zones.*zone, init);
    }
};
} // namespace tonquil
