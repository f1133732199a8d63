/*
 * Feeds the hosted plug-in a synthetic plucked guitar, one string per test case, and checks the
 * MIDI that comes back. playOnePluck renders the take block by block, processes each block in
 * place through the plug-in, and records every outgoing message with its block index. The fixture
 * runs this once in SetUp, so each test only inspects the recorded list. Each case gives the
 * plucked string, the expected note and the channel that every message must use.
 */
#include "HostedPlugin.h"

#include "tools/synth/PluckedGuitar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace
{
using namespace tonquil::synth;

// The pluck starts 0.1 s in and rings for 0.7 s, so the note's end is expected from 0.8 s on. The
// 1.2 s take leaves room for it.
constexpr double kPluckSeconds = 0.1;
constexpr double kRingSeconds = 0.7;
constexpr double kTakeSeconds = 1.2;
constexpr float kPluckAmplitude = 0.5f;
constexpr float kNoiseRms = 1.0e-4f;
// A fixed seed keeps the added noise, and so the plug-in's response, the same on each run.
constexpr std::uint32_t kSeed = 2026u;

struct PluckCase
{
    int stringNumber;
    int note;
    int channel;
};

// Lets gtest print a failing case as readable fields instead of raw bytes.
void PrintTo (const PluckCase& pluck, std::ostream* out)
{
    *out << "string " << pluck.stringNumber << ", note " << pluck.note << ", channel " << pluck.channel;
}

// Every message of a string goes on channel 8 minus the string number.
constexpr PluckCase kPlucks[] {
    { 5, 45, 3 }, // the open A string, 110 Hz
    { 1, 64, 7 }, // the open high E string
    { 6, 45, 2 }, // the low E string at the fifth fret
};

struct ReceivedMessage
{
    juce::MidiMessage message;
    // Lets the end-of-note test check timing in whole blocks.
    int block;
};

std::vector<ReceivedMessage> playOnePluck (HostedPlugin& hosted, const PluckCase& pluck)
{
    const auto rate = HostedPlugin::kSampleRate;
    const auto blockSize = HostedPlugin::kBlockSize;
    // Start and length are in samples: at 44100 Hz, 0.1 s is 4410 samples and 0.7 s is 30870.
    PluckedGuitar guitar (rate, { { pluck.stringNumber, pluck.note, static_cast<std::int64_t> (kPluckSeconds * rate),
                                    static_cast<std::int64_t> (kRingSeconds * rate), kPluckAmplitude } },
                          kNoiseRms, kSeed);

    // One buffer serves as both input and output; the plug-in reads the guitar from it and writes
    // back into it.
    juce::AudioBuffer<float> buffer (PluckedGuitar::kNumChannels, blockSize);
    juce::MidiBuffer midi;
    std::vector<ReceivedMessage> received;
    // 1.2 × 44100 = 52920 samples, and 52920 / 512 truncates to 103 blocks, slightly under 1.2 s.
    const auto blocks = static_cast<int> (kTakeSeconds * rate) / blockSize;

    for (int block = 0; block < blocks; ++block)
    {
        // Clears the plug-in's outputs from the last block before the next render.
        buffer.clear();
        guitar.render (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), blockSize);
        // The MIDI buffer also carries output, so clearing it means only this block's messages are
        // recorded.
        midi.clear();
        hosted.process (buffer, midi);

        for (const auto metadata : midi)
            received.push_back ({ metadata.getMessage(), block });
    }

    return received;
}

class HostedPluck : public ::testing::TestWithParam<PluckCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (hosted.isLoaded());
        // SetUp's ASSERT stops the case before this call if loading failed.
        received = playOnePluck (hosted, GetParam());
    }

    HostedPlugin hosted;
    std::vector<ReceivedMessage> received;
};

TEST_P (HostedPluck, StartsThePlayedNoteOnTheStringsChannel)
{
    const auto noteOn = std::find_if (received.begin(), received.end(), [] (const auto& r) { return r.message.isNoteOn(); });
    ASSERT_NE (noteOn, received.end());
    EXPECT_EQ (noteOn->message.getNoteNumber(), GetParam().note);
    EXPECT_EQ (noteOn->message.getChannel(), GetParam().channel);
}

TEST_P (HostedPluck, SendsEveryMessageOnTheStringsChannel)
{
    ASSERT_FALSE (received.empty());

    for (const auto& r : received)
        EXPECT_EQ (r.message.getChannel(), GetParam().channel) << r.message.getDescription();
}

// The plug-in ends a note with a note-on of velocity 0; JUCE's VST3 wrapper sends that as a
// VST3 note-off event, which a host reads as a note-off.
TEST_P (HostedPluck, EndsTheNoteOnceTheStringIsMuted)
{
    const auto noteOn = std::find_if (received.begin(), received.end(), [] (const auto& r) { return r.message.isNoteOn(); });
    ASSERT_NE (noteOn, received.end());
    // Searches only from the note-on, and JUCE's isNoteOff by default also accepts a velocity-0
    // note-on.
    const auto noteEnd = std::find_if (noteOn, received.end(), [] (const auto& r) { return r.message.isNoteOff(); });
    ASSERT_NE (noteEnd, received.end());
    EXPECT_EQ (noteEnd->message.getNoteNumber(), GetParam().note);
    // (0.1 + 0.7) × 44100 is about 35280 samples, which is block 68 at 512 per block; an earlier
    // end fails.
    EXPECT_GE (noteEnd->block, static_cast<int> ((kPluckSeconds + kRingSeconds) * HostedPlugin::kSampleRate) / HostedPlugin::kBlockSize);
}

// Names each case by its string, for example
// OneStringAtATime/HostedPluck.SendsEveryMessageOnTheStringsChannel/String5.
INSTANTIATE_TEST_SUITE_P (OneStringAtATime, HostedPluck, ::testing::ValuesIn (kPlucks),
                          [] (const auto& info) { return "String" + std::to_string (info.param.stringNumber); });
}
