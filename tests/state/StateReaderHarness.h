#pragma once

#include "dsp/mydsp.h"

#include <faust/gui/JuceStateUI.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/** Runs the state reader over arbitrary bytes and checks the result against a byte-level model
    of the format, for the fuzz target and the seeded mutation test alike.

    The model: read a path up to a zero byte or the end; stop at an empty path; read four bytes
    as a little-endian float, or 0 if fewer are left (consuming them); store the value in the
    zone the path names or report the path; repeat.
*/
class StateReaderHarness
{
public:
    StateReaderHarness();

    /** Resets the zones to their defaults and loads the bytes, which live in a buffer of exactly
        their size so that a sanitizer sees any read past the end. */
    void load (const std::uint8_t* data, std::size_t size);

    /** What the model says the last load should have done: empty when the zones agree, else
        the first difference. */
    std::string checkZones (const std::uint8_t* data, std::size_t size);

    /** The report lines the model expects for these bytes. */
    std::string expectedErrorOutput (const std::uint8_t* data, std::size_t size);

    /** A state block of the engine at its defaults. */
    std::vector<std::uint8_t> freshBlock();

private:
    struct ModelRecord
    {
        std::string path;
        float value;
    };

    static std::vector<ModelRecord> modelRecords (const std::uint8_t* data, std::size_t size);

    mydsp engine;
    JuceStateUI state;
};
