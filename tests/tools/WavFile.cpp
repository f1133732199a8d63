/*
 * Writes float channels through JUCE's WAV writer, which takes over the stream; destroying the
 * writer at the end of the function finishes the file.
 */
#include "tests/tools/WavFile.h"

#include <gtest/gtest.h>

namespace tonquil::test
{
void writeFloatWav (const juce::File& file, double sampleRate, const std::vector<std::vector<float>>& channels)
{
    constexpr int floatBits = 32;
    // JUCE's FileOutputStream appends to an existing file, so the file is deleted first.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    ASSERT_TRUE (stream->openedOk());

    juce::WavAudioFormat wav;
    const auto layout = juce::AudioChannelSet::discreteChannels (static_cast<int> (channels.size()));
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, layout, floatBits, {}, 0));
    ASSERT_NE (writer, nullptr);
    // Released only once the writer exists; if creation fails, the unique_ptr still deletes the
    // stream.
    stream.release(); // the writer owns the stream now

    std::vector<const float*> pointers;
    for (const auto& channel : channels)
        pointers.push_back (channel.data());

    // The first channel sets the frame count, so at least one channel is needed.
    ASSERT_TRUE (writer->writeFromFloatArrays (pointers.data(), static_cast<int> (pointers.size()),
                                               static_cast<int> (channels.front().size())));
}
}
