// tonquil-render: runs the Tonquil processor over a recorded multichannel take
// and writes the MIDI it generates as a standard MIDI file.

#include "processor/FaustPlugInAudioProcessor.h"
#include "tools/render/AudioFileInput.h"
#include "tools/render/OfflineRenderer.h"
#include "tools/render/ProgressReport.h"
#include "tools/render/RenderError.h"
#include "tools/render/StandardMidiFileWriter.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr int kDefaultBlockSize = 512;
// The shortest block that gives every string a decimated sample (see the refusal below).
constexpr int kSmallestBlockSize = 16;
// 1 << 16 is 65536, the largest size the usage text allows.
constexpr int kLargestBlockSize = 1 << 16;
// Exit status for a bad command line; a failure during rendering returns EXIT_FAILURE instead.
constexpr int kUsageError = 2;

const char* const kUsage =
    "usage: tonquil-render [--block-size N] INPUT.wav OUTPUT.mid\n"
    "\n"
    "Runs the Tonquil processor over INPUT in blocks of N frames (default 512,\n"
    "16 to 65536) at the file's sample rate and writes the MIDI it generates to\n"
    "OUTPUT as a standard MIDI file (type 0). Channels 1 and 2 of INPUT are the\n"
    "pass-through pair, channels 3 to 8 strings 1 to 6; a file with fewer\n"
    "channels fills the first ones, the others are silent. Notes still sounding\n"
    "when INPUT ends end at its last frame, where the track ends too.\n";

const char* const kShortBlockRefusal =
    "tonquil-render: --block-size must be at least 16: the processor decimates each\n"
    "block on its own, by 16 on strings 6 and 5 and by 8 on strings 4 to 1, so a\n"
    "shorter block leaves strings without a sample to track and their notes are lost.\n";

struct Arguments
{
    juce::File input;
    juce::File output;
    int blockSize = kDefaultBlockSize;
};

// Accepts only a whole number from 1 to 65536. stoi throws on text with no number or on a value
// out of int range, and the used check refuses trailing characters, so "512k" fails. Sizes below
// 16 pass here so that main can explain why they are refused.
std::optional<int> parseBlockSize (const std::string& text)
{
    try
    {
        std::size_t used = 0;
        const auto value = std::stoi (text, &used);

        if (used == text.size() && value >= 1 && value <= kLargestBlockSize)
            return value;
    }
    catch (const std::exception&)
    {
    }

    return std::nullopt;
}

// Options and the two files may come in any order, and a repeated --block-size keeps its last
// value. Any other argument that starts with "-", including --block-size given as the last
// argument, returns nullopt, and main answers that with the usage text.
std::optional<Arguments> parseArguments (int argc, char** argv)
{
    Arguments arguments;
    std::vector<std::string> files;

    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];

        if (argument == "--block-size" && i + 1 < argc)
        {
            const auto blockSize = parseBlockSize (argv[++i]);

            if (! blockSize)
                return std::nullopt;

            arguments.blockSize = *blockSize;
        }
        else if (argument.rfind ("-", 0) == 0)
        {
            return std::nullopt;
        }
        else
        {
            files.push_back (argument);
        }
    }

    if (files.size() != 2)
        return std::nullopt;

    // Relative names are taken from the current working directory.
    const auto here = juce::File::getCurrentWorkingDirectory();
    arguments.input = here.getChildFile (files[0]);
    arguments.output = here.getChildFile (files[1]);
    return arguments;
}

// The note-offs that endTake stamps at lastFrameOf fall on the same frame at which endTrackAt
// closes the track, so the track ends with its last notes.
void render (const Arguments& arguments)
{
    using namespace tonquil::render;

    AudioFileInput input (arguments.input);
    FaustPlugInAudioProcessor processor;
    // Marked non-realtime before the renderer prepares it.
    processor.setNonRealtime (true);
    OfflineRenderer renderer (processor, input.sampleRate(), arguments.blockSize);
    StandardMidiFileWriter midi (input.sampleRate());
    ProgressReport progress (std::cerr, input.lengthInFrames(), input.sampleRate());

    renderer.run (
        input.lengthInFrames(),
        [&] (juce::AudioBuffer<float>& block, std::int64_t start) { input.read (block, block.getNumSamples(), start); },
        [&] (const juce::MidiMessage& message, std::int64_t frame) { midi.add (message, frame); },
        [&] (std::int64_t done) { progress.update (done); });
    // Ends the progress line on the error stream before the summary goes to standard output.
    progress.finish();

    midi.endTrackAt (OfflineRenderer::lastFrameOf (input.lengthInFrames()));
    midi.write (arguments.output);
    std::cout << "wrote " << midi.numEvents() << " MIDI events to " << arguments.output.getFullPathName() << "\n";
}
}

int main (int argc, char** argv)
{
    const auto arguments = parseArguments (argc, argv);

    if (! arguments)
    {
        std::cerr << kUsage;
        return kUsageError;
    }

    // A block size that is too short gets its own explanation instead of the usage text.
    if (arguments->blockSize < kSmallestBlockSize)
    {
        std::cerr << kShortBlockRefusal;
        return kUsageError;
    }

    // The processor's timer and GUI kit expect JUCE's message manager to exist.
    const juce::ScopedJuceInitialiser_GUI juce;

    // An exception from reading, preparing or writing is reported on one line and gives
    // EXIT_FAILURE.
    try
    {
        render (*arguments);
    }
    catch (const std::exception& error)
    {
        std::cerr << "tonquil-render: " << error.what() << "\n";
        return EXIT_FAILURE;
    }

    return EXIT_SUCCESS;
}
