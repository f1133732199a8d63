#include "processor/FaustPlugInAudioProcessor.h"

#include "tests/support/MidiBytes.h"
#include "tools/synth/PluckedGuitar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using namespace tonquil::synth;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int fret = 5;
constexpr std::int64_t pluckSpacing = 24000;   // half a second between the strings' plucks
constexpr std::int64_t ringing = 48000;        // each note rings a second before the hand mutes it
constexpr std::int64_t afterLastMute = 48000;

struct Heard
{
    MidiBytes message;
    std::int64_t frame;
};

/** How the host cuts the take into blocks: all of blockSize, but for one block that it splits
    in two (a loop's wrap, an automation point) when splitBlock is not negative. */
struct HostBlocks
{
    const char* name;
    int splitBlock;
    int firstPart;
};

void PrintTo (const HostBlocks& blocks, std::ostream* stream) { *stream << blocks.name; }

/** Plays each string once, string 6 first, through the processor's plug-in layout and keeps
    every message with the frame at which its block starts. */
std::vector<Heard> playEveryStringOnce (const HostBlocks& blocks)
{
    std::vector<Pluck> plucks;
    for (int s = kNumStrings; s >= 1; --s)
        plucks.push_back ({ s, noteAtFret (s, fret), (kNumStrings - s) * pluckSpacing + blockSize / 3, ringing, 0.5f });

    PluckedGuitar guitar (sampleRate, plucks, 1.0e-4f, 11u);
    FaustPlugInAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> block (PluckedGuitar::kNumChannels, blockSize);
    std::vector<Heard> heard;
    const auto length = plucks.front().startFrame + (kNumStrings - 1) * pluckSpacing + ringing + afterLastMute;
    const auto play = [&] (std::int64_t frame, int count)
    {
        juce::AudioBuffer<float> part (block.getArrayOfWritePointers(), block.getNumChannels(), count);
        part.clear();
        guitar.render (part.getArrayOfWritePointers(), part.getNumChannels(), count);
        juce::MidiBuffer midi;
        processor.processBlock (part, midi);

        for (auto& message : eventsOf (midi))
            heard.push_back ({ message, frame });
    };

    for (std::int64_t frame = 0, n = 0; frame < length; frame += blockSize, ++n)
    {
        if (n == blocks.splitBlock)
        {
            play (frame, blocks.firstPart);
            play (frame + blocks.firstPart, blockSize - blocks.firstPart);
        }
        else
        {
            play (frame, blockSize);
        }
    }

    return heard;
}

class PluckedStrings : public ::testing::TestWithParam<HostBlocks>
{
};

TEST_P (PluckedStrings, eachStartTheirFrettedNoteOnTheirChannelAndEndItOnceMuted)
{
    const auto heard = playEveryStringOnce (GetParam());

    for (int s = 1; s <= kNumStrings; ++s)
    {
        SCOPED_TRACE ("string " + std::to_string (s));
        const auto pluckFrame = (kNumStrings - s) * pluckSpacing;
        const auto muteFrame = pluckFrame + ringing;

        const auto [starts, ends] = notesOnChannel (heard, midiChannelOfString (s));

        ASSERT_EQ (starts.size(), 1u);
        EXPECT_EQ (starts[0].message.note(), noteAtFret (s, fret));
        EXPECT_GE (starts[0].frame, pluckFrame);
        EXPECT_LT (starts[0].frame, pluckFrame + static_cast<std::int64_t> (sampleRate * 0.05));

        ASSERT_EQ (ends.size(), 1u);
        EXPECT_EQ (ends[0].message.note(), noteAtFret (s, fret));
        EXPECT_GE (ends[0].frame, muteFrame - blockSize);
    }
}

// The split block gives every string a decimated length that is no multiple of the tracker's
// hop (6 + 25 on strings 6 and 5, 12 + 51 on strings 4 to 1), while string 6 rings and before
// the other strings are plucked.
INSTANTIATE_TEST_SUITE_P (HostBlockLengths,
                          PluckedStrings,
                          ::testing::Values (HostBlocks { "blocks of 512", -1, 0 },
                                             HostBlocks { "one block split into 100 and 412 while string 6 rings", 24, 100 }),
                          [] (const auto& info) { return std::string (info.param.splitBlock < 0 ? "Regular" : "OneSplit"); });
}
