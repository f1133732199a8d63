/*
 * Reads one saved float back out of the state a host stored. pluginStateBlock parses the host
 * state as JUCE binary XML, base64-decodes the text of its IComponent child and cuts the private
 * section off the end. readRecords splits what is left into path and value records, and savedValue
 * runs the two in turn and searches the result. Any malformed step gives nothing rather than a
 * partial result.
 */
#include "SavedRecords.h"

#include <cstdint>
#include <cstring>

namespace
{
const juce::String kPrivateSectionMark { "JUCEPrivateData" };
constexpr size_t kValueBytes = 4;
}

std::optional<juce::MemoryBlock> pluginStateBlock (const juce::MemoryBlock& hostState)
{
    const auto state = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
    const auto* component = state != nullptr ? state->getChildByName ("IComponent") : nullptr;

    if (component == nullptr)
        return std::nullopt;

    juce::MemoryBlock block;

    if (! block.fromBase64Encoding (component->getAllSubText()))
        return std::nullopt;

    // The private section: eight zero bytes, the wrapper's data, its size as a little-endian
    // 64-bit number, then the mark.
    const auto markSize = static_cast<size_t> (kPrivateSectionMark.length());
    // With the 15-character mark this is 8 + 15 = 23 bytes; the check below adds the 8 leading
    // zero bytes, so a block shorter than 31 bytes cannot hold the section.
    const auto trailerSize = sizeof (std::uint64_t) + markSize;

    if (block.getSize() < trailerSize + sizeof (std::uint64_t))
        return std::nullopt;

    const auto* bytes = static_cast<const char*> (block.getData());

    if (juce::String (bytes + block.getSize() - markSize, markSize) != kPrivateSectionMark)
        return std::nullopt;

    std::uint64_t privateDataSize = 0;
    std::memcpy (&privateDataSize, bytes + block.getSize() - trailerSize, sizeof (privateDataSize));
    privateDataSize = juce::ByteOrder::swapIfBigEndian (privateDataSize);
    // Example: 10 bytes of private data make a section of 10 + 23 + 8 = 41 bytes, all of which
    // come off the end.
    const auto sectionSize = privateDataSize + trailerSize + sizeof (std::uint64_t);

    // A size field claiming more than the block holds gives nothing instead of cutting.
    if (sectionSize > block.getSize())
        return std::nullopt;

    block.setSize (block.getSize() - sectionSize);
    return block;
}

std::vector<SavedRecord> readRecords (const juce::MemoryBlock& block)
{
    std::vector<SavedRecord> records;
    const auto* bytes = static_cast<const char*> (block.getData());
    const auto* const end = bytes + block.getSize();

    while (bytes < end)
    {
        // The path runs up to the next zero byte, and its four value bytes follow that byte.
        const auto* terminator = static_cast<const char*> (std::memchr (bytes, 0, static_cast<size_t> (end - bytes)));

        // Stops at a missing terminator, an empty path or fewer than four bytes after the zero; a
        // path whose zero is followed by only three bytes adds no record, and records already read
        // are kept.
        if (terminator == nullptr || terminator == bytes || static_cast<size_t> (end - terminator - 1) < kValueBytes)
            break;

        std::uint32_t bits = 0;
        std::memcpy (&bits, terminator + 1, kValueBytes);
        bits = juce::ByteOrder::swapIfBigEndian (bits);
        float value = 0.0f;
        // Once the 32 bits are in host order, memcpy reinterprets them as the float.
        std::memcpy (&value, &bits, sizeof (value));

        records.push_back ({ std::string (bytes, terminator), value });
        bytes = terminator + 1 + kValueBytes;
    }

    return records;
}

std::optional<float> savedValue (const juce::MemoryBlock& hostState, const std::string& path)
{
    const auto block = pluginStateBlock (hostState);

    if (! block.has_value())
        return std::nullopt;

    // The first record with the path wins, so later duplicates are never looked at.
    for (const auto& record : readRecords (*block))
        if (record.path == path)
            return record.value;

    return std::nullopt;
}
