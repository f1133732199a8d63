#pragma once

#include <string>

namespace tonquil::test
{
/** The path of a zone in a string's analysis group, string counted from 1 (high E). */
inline std::string analysisPath (int stringNumber, const std::string& zone)
{
    return "/Tonquil/Inputs/In_" + std::to_string (stringNumber) + "/Analysis/" + zone;
}
}
