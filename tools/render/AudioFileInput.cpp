/*
 * Opens an audio file and reads it block by block. The constructor rejects a folder, a missing
 * file, an unreadable one and one declaring no rate or channels, in that order, throwing
 * RenderError with the path, so read can count on a usable reader.
 */
#include "tools/render/AudioFileInput.h"

#include "tools/render/RenderError.h"

namespace tonquil::render
{
AudioFileInput::AudioFileInput (const juce::File& file)
{
    const auto name = file.getFullPathName().toStdString();

    if (file.isDirectory())
        throw RenderError ("cannot open '" + name + "': it is a folder");

    if (! file.existsAsFile())
        throw RenderError ("cannot open '" + name + "': no such file");

    // Formats must be registered before createReaderFor, or no format can match the file.
    formats.registerBasicFormats();
    reader.reset (formats.createReaderFor (file));

    if (reader == nullptr)
        throw RenderError ("cannot read '" + name + "': not a WAV file or the file is damaged");

    if (reader->sampleRate <= 0.0 || reader->numChannels == 0)
        throw RenderError ("cannot read '" + name + "': the file declares no sample rate or no channels");
}

void AudioFileInput::read (juce::AudioBuffer<float>& buffer, int numFrames, std::int64_t startFrame)
{
    jassert (numFrames <= buffer.getNumSamples());

    // A failed read throws with its start frame rather than leaving stale samples in the buffer.
    if (! reader->read (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), startFrame, numFrames))
        throw RenderError ("reading the input failed at frame " + std::to_string (startFrame));
}
}
