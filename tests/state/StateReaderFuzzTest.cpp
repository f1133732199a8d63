/*
 * Checks the state reader against the harness's byte-level model on a seed corpus and on 3000
 * randomly edited copies of it, comparing both the resulting zones and the error text. Each edited
 * input starts from one seed, taken in turn, and gets one to four random edits.
 */
#include "StateReaderHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

/** Seeds: a whole block, its pieces and a few hand-made oddities. */
std::vector<Bytes> seedCorpus (StateReaderHarness& harness)
{
    const auto fresh = harness.freshBlock();
    const std::string unknown = "/Tonquil/Inputs/In_1/Analysis/Amplitude";
    Bytes unknownRecord (unknown.begin(), unknown.end());
    unknownRecord.insert (unknownRecord.end(), { 0, 0, 0, 0x80, 0x3F });

    // In order: empty, a lone zero byte, the whole fresh block, its first record cut after two
    // value bytes (22 of 24), a path cut before its zero byte, the last record whole, an unknown
    // path, a bare label, and non-UTF-8 bytes with no value after the zero.
    return {
        {},
        { 0 },
        fresh,
        Bytes (fresh.begin(), fresh.begin() + 22),
        Bytes (fresh.begin(), fresh.begin() + 10),
        Bytes (fresh.end() - 22, fresh.end()),
        unknownRecord,
        { 'P', 'r', 'e', 's', 's', 'u', 'r', 'e', 0, 0, 0, 0xA0, 0x40 },
        { 0xFF, 0xFE, 0x80, 0xC3, 0 },
    };
}

/** One random edit of the kinds that break a block: flips, stray bytes, cuts, repeats, splices. */
Bytes mutate (Bytes bytes, const std::vector<Bytes>& corpus, std::mt19937& random)
{
    // Both bounds are inclusive, so pick(6) has seven outcomes and pick(bytes.size()) may return
    // the size itself.
    auto pick = [&random] (std::size_t bound) { return std::uniform_int_distribution<std::size_t> (0, bound) (random); };

    switch (pick (6))
    {
        case 0:
            if (! bytes.empty())
                bytes[pick (bytes.size() - 1)] ^= static_cast<std::uint8_t> (1u << pick (7));
            break;
        case 1:
            // A quarter of these writes force a zero byte, which ends or empties a path.
            if (! bytes.empty())
                bytes[pick (bytes.size() - 1)] = pick (3) == 0 ? 0 : static_cast<std::uint8_t> (pick (255));
            break;
        case 2:
            bytes.resize (pick (bytes.size()));
            break;
        case 3:
        {
            const auto at = pick (bytes.size());
            const auto count = pick (8);
            for (std::size_t i = 0; i < count; ++i)
                bytes.insert (bytes.begin() + static_cast<std::ptrdiff_t> (at), static_cast<std::uint8_t> (pick (255)));
            break;
        }
        case 4:
            if (! bytes.empty())
            {
                const auto from = pick (bytes.size() - 1);
                // to never passes the size, so the chunk is a valid, possibly empty, range, copied
                // out before the insert can move the buffer.
                const auto to = from + pick (bytes.size() - from);
                const Bytes chunk (bytes.begin() + static_cast<std::ptrdiff_t> (from), bytes.begin() + static_cast<std::ptrdiff_t> (to));
                bytes.insert (bytes.begin() + static_cast<std::ptrdiff_t> (pick (bytes.size())), chunk.begin(), chunk.end());
            }
            break;
        case 5:
        {
            const auto& other = corpus[pick (corpus.size() - 1)];
            // Keeps a prefix and appends a suffix of some seed, which is empty when the start pick
            // equals that seed's size.
            bytes.resize (pick (bytes.size()));
            bytes.insert (bytes.end(), other.begin() + static_cast<std::ptrdiff_t> (pick (other.size())), other.end());
            break;
        }
        default:
            if (! bytes.empty())
                bytes.erase (bytes.begin() + static_cast<std::ptrdiff_t> (pick (bytes.size() - 1)));
            break;
    }

    return bytes;
}

void expectReaderFollowsTheModel (StateReaderHarness& harness, const Bytes& bytes)
{
    testing::internal::CaptureStderr();
    harness.load (bytes.data(), bytes.size());
    const auto errors = testing::internal::GetCapturedStderr();

    // checkZones must run after load, because it reads the loaded zones before resetting them.
    EXPECT_EQ (harness.checkZones (bytes.data(), bytes.size()), "");
    EXPECT_EQ (errors, harness.expectedErrorOutput (bytes.data(), bytes.size()));
}

TEST (StateReaderFuzz, SeedsAndTheirMutationsLoadAsTheFormatSays)
{
    StateReaderHarness harness;
    const auto corpus = seedCorpus (harness);
    for (const auto& seed : corpus)
        expectReaderFollowsTheModel (harness, seed);

    // A fixed seed makes every run edit the same inputs, so a failure reproduces from its mutation
    // number.
    std::mt19937 random (20261214u);
    constexpr int mutationCount = 3000;
    // Stops at the first failure to avoid thousands of similar reports.
    for (int i = 0; i < mutationCount && ! HasFailure(); ++i)
    {
        auto bytes = corpus[static_cast<std::size_t> (i) % corpus.size()];
        const auto edits = 1 + i % 4;
        for (int edit = 0; edit < edits; ++edit)
            bytes = mutate (std::move (bytes), corpus, random);
        SCOPED_TRACE ("mutation " + std::to_string (i));
        expectReaderFollowsTheModel (harness, bytes);
    }
}
}
