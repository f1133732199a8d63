#pragma once

#include <string>

/** Paths of the engine's global switches and thresholds, as Faust's visitors build them from the
    control labels. The MIDI conversion reads them; the display timer snaps the switches. */
namespace controlPaths
{
inline const std::string lowVelocityCut { "/Tonquil/Low_Velocity_Cut" };
inline const std::string pressure { "/Tonquil/Pressure" };
inline const std::string brightness { "/Tonquil/Brightness" };
}
