/*
 * Splits a saved state block into path and value records, failing the test instead of guessing
 * when a path lacks its zero byte or the four value bytes after it.
 */
#include "StateBytes.h"

#include <gtest/gtest.h>

#include <algorithm>

std::vector<StateRecord> splitRecords (const Bytes& block)
{
    std::vector<StateRecord> records;
    auto position = block.begin();

    while (position != block.end())
    {
        const auto pathEnd = std::find (position, block.end(), std::uint8_t { 0 });
        EXPECT_NE (pathEnd, block.end()) << "a path without its zero byte";
        EXPECT_GE (block.end() - pathEnd, 5) << "a value cut short";
        if (pathEnd == block.end() || block.end() - pathEnd < 5)
            break;

        StateRecord record { std::string (position, pathEnd), 0 };
        for (int i = 0; i < 4; ++i)
            record.valueBits |= static_cast<std::uint32_t> (pathEnd[1 + i]) << (8 * i);
        records.push_back (record);
        position = pathEnd + 5;
    }

    return records;
}
