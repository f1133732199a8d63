#pragma once

#include <string>

/** Where the build put the VST3 bundle under test, and its Linux shared library inside it. */
namespace builtPlugin
{
inline const std::string bundlePath { TONQUIL_VST3_BUNDLE };
inline const std::string libraryPath { bundlePath + "/Contents/x86_64-linux/Tonquil.so" };
}
