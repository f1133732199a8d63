#pragma once

#include <JuceHeader.h>

#include <cstdint>
#include <memory>

namespace tonquil::render
{
/**
    A recorded take read from a WAV file (AIFF, FLAC and Ogg open too),
    block by block, so that takes of any length fit in memory.
*/
class AudioFileInput
{
public:
    /** Throws RenderError when the file is missing or no audio format can read it. */
    explicit AudioFileInput (const juce::File& file);

    double sampleRate() const { return reader->sampleRate; }
    std::int64_t lengthInFrames() const { return reader->lengthInSamples; }
    int numChannels() const { return static_cast<int> (reader->numChannels); }

    /**
        Reads numFrames from startFrame into the first numFrames of every
        channel of the buffer: file channel i goes to buffer channel i, channels
        the file lacks are silent, file channels beyond the buffer's are
        dropped, and frames past the end of the file are silent.
    */
    void read (juce::AudioBuffer<float>& buffer, int numFrames, std::int64_t startFrame);

private:
    juce::AudioFormatManager formats;
    std::unique_ptr<juce::AudioFormatReader> reader;
};
}
