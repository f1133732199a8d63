#pragma once

#include <JuceHeader.h>

#include <optional>
#include <string>
#include <vector>

/** One record of the plug-in's saved state: a parameter path and its zone's value. */
struct SavedRecord
{
    std::string path;
    float value;
};

/** The plug-in's own state block inside the state that a JUCE host keeps for a VST3 plug-in.

    The host keeps the audio component's state, which JUCE's VST3 wrapper writes as the plug-in's
    block followed by a private section ending in "JUCEPrivateData". This returns the block without
    that section, or nothing when the host state has no component state in that form.
*/
std::optional<juce::MemoryBlock> pluginStateBlock (const juce::MemoryBlock& hostState);

/** Reads records (path, zero byte, four-byte little-endian float) up to the end of the block or an
    empty path; a record cut short ends the list.
*/
std::vector<SavedRecord> readRecords (const juce::MemoryBlock& block);

/** The value saved for path in a host's state, or nothing. */
std::optional<float> savedValue (const juce::MemoryBlock& hostState, const std::string& path);
