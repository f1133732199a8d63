#pragma once

#include <JuceHeader.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

/** Building and taking apart state blocks byte by byte, independent of the code under test. */
using Bytes = std::vector<std::uint8_t>;

struct StateRecord
{
    std::string path;
    std::uint32_t valueBits = 0;

    float value() const
    {
        float v;
        std::memcpy (&v, &valueBits, sizeof v);
        return v;
    }
};

inline std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof bits);
    return bits;
}

inline void appendPath (Bytes& block, const std::string& path)
{
    block.insert (block.end(), path.begin(), path.end());
    block.push_back (0);
}

inline void appendValue (Bytes& block, float value)
{
    const auto bits = bitsOf (value);
    for (int shift = 0; shift < 32; shift += 8)
        block.push_back (static_cast<std::uint8_t> (bits >> shift));
}

inline void appendRecord (Bytes& block, const std::string& path, float value)
{
    appendPath (block, path);
    appendValue (block, value);
}

/** Splits a well-formed block into its records; fails the test on a malformed one. */
std::vector<StateRecord> splitRecords (const Bytes& block);

inline Bytes bytesOf (const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const std::uint8_t*> (block.getData());
    return Bytes (data, data + block.getSize());
}
