#pragma once

#include <JuceHeader.h>

#include <faust/gui/JuceStateUI.h>

/** Loads a saved state block into the zones that the state serialiser knows.

    The block is a plain run of records, each a path, a zero byte and a little-endian float. The
    reader is Faust's (JuceStateUI): it stops at an empty path or the end of the data, reads a
    value cut short as 0, stores values as they are and reports an unknown path as
    "ERROR : setParamValue '<path>' not found" on stderr before going on.

    Any sizeInBytes bytes at data are safe to hand over: every read stays inside them, a path
    that runs to the end of the data ends there, and no data or a negative size loads nothing.
    The restored flag is set whatever the data.
*/
void loadStateBlock (JuceStateUI& state, const void* data, int sizeInBytes);
