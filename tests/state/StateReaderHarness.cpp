/*
 * Drives the engine's state UI directly: load resets the zones and feeds it a block, checkZones
 * compares the loaded zones with what an independent byte-level reading of the same block
 * predicts, and expectedErrorOutput builds the error lines that reading predicts. checkZones must
 * follow the load it judges, and it leaves the zones at their defaults.
 */
#include "StateReaderHarness.h"

#include "StateBytes.h"
#include "processor/StateBlock.h"

#include <cstring>
#include <map>
#include <memory>

StateReaderHarness::StateReaderHarness()
{
    engine.init (44100);
    engine.buildUserInterface (&state);
}

void StateReaderHarness::load (const std::uint8_t* data, std::size_t size)
{
    engine.instanceResetUserInterface();
    auto exact = std::make_unique<std::uint8_t[]> (size);
    // memcpy is skipped for empty input, whose data pointer may be null.
    if (size > 0)
        std::memcpy (exact.get(), data, size);
    loadStateBlock (state, exact.get(), static_cast<int> (size));
}

std::string StateReaderHarness::checkZones (const std::uint8_t* data, std::size_t size)
{
    std::map<FAUSTFLOAT*, std::uint32_t> loaded;
    for (const auto& [path, zone] : state.getFullpathMap())
        loaded[zone] = bitsOf (*zone);

    // Resetting gives the default each zone keeps unless a record names it.
    engine.instanceResetUserInterface();
    std::map<FAUSTFLOAT*, std::uint32_t> expected;
    for (const auto& [path, zone] : state.getFullpathMap())
        expected[zone] = bitsOf (*zone);

    for (const auto& record : modelRecords (data, size))
        if (auto* zone = state.getParamZone (record.path); zone != nullptr)
            expected[zone] = bitsOf (record.value);

    for (const auto& [path, zone] : state.getFullpathMap())
        if (loaded[zone] != expected[zone])
            return path + " holds bits " + std::to_string (loaded[zone]) + " instead of " + std::to_string (expected[zone]);

    return {};
}

std::string StateReaderHarness::expectedErrorOutput (const std::uint8_t* data, std::size_t size)
{
    std::string output;
    for (const auto& record : modelRecords (data, size))
        if (state.getParamZone (record.path) == nullptr)
            output += "ERROR : setParamValue '" + record.path + "' not found\n";
    return output;
}

std::vector<std::uint8_t> StateReaderHarness::freshBlock()
{
    engine.instanceResetUserInterface();
    juce::MemoryBlock block;
    state.getStateInformation (block);
    return bytesOf (block);
}

std::vector<StateReaderHarness::ModelRecord> StateReaderHarness::modelRecords (const std::uint8_t* data, std::size_t size)
{
    std::vector<ModelRecord> records;
    std::size_t position = 0;

    for (;;)
    {
        std::string path;
        while (position < size && data[position] != 0)
            path.push_back (static_cast<char> (data[position++]));
        // Consumes the terminating zero when present; at the end of the data the path simply
        // stops.
        if (position < size)
            ++position;

        if (path.empty())
            return records;

        std::uint32_t bits = 0;
        if (size - position >= 4)
        {
            for (int i = 0; i < 4; ++i)
                bits |= static_cast<std::uint32_t> (data[position + static_cast<std::size_t> (i)]) << (8 * i);
            position += 4;
        }
        else
        {
            // Fewer than four bytes left: they are consumed and the value stays 0, so the next
            // pass finds an empty path and returns.
            position = size;
        }

        float value;
        std::memcpy (&value, &bits, sizeof value);
        records.push_back ({ path, value });
    }
}
