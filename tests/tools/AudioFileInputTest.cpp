/*
 * Tests AudioFileInput by writing float WAVs whose every sample encodes its channel and frame. A
 * block that runs past the file's end is read into an eight-channel bus filled with 9 beforehand.
 * The test checks that file channels land in the first bus channels and every other sample is
 * zero. It also checks the RenderError messages for a missing file, a non-audio file and a folder.
 */
#include "tests/tools/WavFile.h"
#include "tools/render/AudioFileInput.h"
#include "tools/render/RenderError.h"

#include <gtest/gtest.h>

namespace
{
using tonquil::render::AudioFileInput;
using tonquil::render::RenderError;

constexpr int kBusChannels = 8;
constexpr int kFrames = 1000;

// Sample i of file channel c: unique per channel and frame, exact in a float WAV.
float sampleOf (int channel, int frame)
{
    // For example, channel 1 at frame 2 gives 2 * 0.0625 + 2 / 65536. Frame offsets stay below 999
    // / 65536, about 0.015, so channels never overlap. Every value needs at most 16 mantissa bits,
    // so it is stored exactly.
    return static_cast<float> (channel + 1) * 0.0625f + static_cast<float> (frame) / 65536.0f;
}

juce::File writeTake (const juce::File& file, int numChannels)
{
    std::vector<std::vector<float>> channels (static_cast<std::size_t> (numChannels), std::vector<float> (kFrames));

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < kFrames; ++i)
            channels[static_cast<std::size_t> (c)][static_cast<std::size_t> (i)] = sampleOf (c, i);

    tonquil::test::writeFloatWav (file, 44100.0, channels);
    return file;
}

// Returns an empty string when the constructor does not throw, so the find checks fail and print
// that empty message.
std::string messageOf (const juce::File& file)
{
    try
    {
        AudioFileInput input (file);
    }
    catch (const RenderError& error)
    {
        return error.what();
    }

    return {};
}

class AudioFileInputChannels : public ::testing::TestWithParam<int>
{
};

TEST_P (AudioFileInputChannels, fillTheFirstBusChannelsAndSilenceTheRest)
{
    const auto fileChannels = GetParam();
    const juce::TemporaryFile temporary (".wav");
    AudioFileInput input (writeTake (temporary.getFile(), fileChannels));

    EXPECT_EQ (input.numChannels(), fileChannels);
    EXPECT_EQ (input.lengthInFrames(), kFrames);
    EXPECT_EQ (input.sampleRate(), 44100.0);

    constexpr int blockFrames = 300;
    constexpr int start = 900; // the block runs 200 frames past the end
    juce::AudioBuffer<float> block (kBusChannels, blockFrames);
    // 9 matches no sampleOf value, which stays below 0.6, and is not zero, so a sample left
    // unwritten fails the check.
    for (int c = 0; c < kBusChannels; ++c)
        juce::FloatVectorOperations::fill (block.getWritePointer (c), 9.0f, blockFrames);

    input.read (block, blockFrames, start);

    for (int c = 0; c < kBusChannels; ++c)
    {
        for (int i = 0; i < blockFrames; ++i)
        {
            // Frames 900 to 999 come from the file and the other 200 must be zero. For a
            // ten-channel file, channels 8 and 9 have no bus channel and are dropped.
            const auto fromFile = c < fileChannels && start + i < kFrames;
            ASSERT_EQ (block.getSample (c, i), fromFile ? sampleOf (c, start + i) : 0.0f) << "channel " << c << " frame " << i;
        }
    }
}

// Covers files with fewer, exactly as many and more channels than the bus.
INSTANTIATE_TEST_SUITE_P (Takes, AudioFileInputChannels, ::testing::Values (1, 2, 3, 8, 10));

TEST (AudioFileInput, namesTheMissingFile)
{
    const auto missing = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tonquil-no-such-take.wav");
    const auto message = messageOf (missing);

    EXPECT_NE (message.find ("no such file"), std::string::npos) << message;
    EXPECT_NE (message.find ("tonquil-no-such-take.wav"), std::string::npos) << message;
}

TEST (AudioFileInput, refusesAFileThatIsNoAudio)
{
    const juce::TemporaryFile temporary (".wav");
    ASSERT_TRUE (temporary.getFile().replaceWithText ("RIFF but not really a wave file"));

    const auto message = messageOf (temporary.getFile());
    EXPECT_NE (message.find ("cannot read"), std::string::npos) << message;
}

TEST (AudioFileInput, refusesAFolder)
{
    const auto message = messageOf (juce::File::getSpecialLocation (juce::File::tempDirectory));
    EXPECT_NE (message.find ("a folder"), std::string::npos) << message;
}
}
