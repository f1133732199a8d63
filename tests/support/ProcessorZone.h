#pragma once

#include "processor/FaustPlugInAudioProcessor.h"

#include <gtest/gtest.h>

#include <string>

namespace tonquil::test
{
/** The zone behind an engine path in a prepared processor's control map. A path the map does
    not know fails the test and yields a stand-in, so that the test goes on without a crash. */
inline float& zoneOf (FaustPlugInAudioProcessor& processor, const std::string& path)
{
    if (auto* address = processor.controlMap.getParamZone (path))
        return *address;

    ADD_FAILURE() << "no zone " << path;
    static thread_local float standIn = 0.0f;
    return standIn;
}
}
