/*
 * Runs an audio processor offline in host-like blocks and passes on the MIDI it generates, stamped
 * with frame positions in the take. The constructor fixes the bus layout and prepares once. run
 * then loops over the take: the Source fills a view onto the shared block buffer, processBlock
 * works in place with a cleared MIDI buffer, and each message goes to the Sink at the block's
 * start plus its sample position. reactivate and endTake handle host reactivations and the end of
 * the take.
 */
#include "tools/render/OfflineRenderer.h"

#include "tools/render/RenderError.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tonquil::render
{
namespace
{
// Room for every message a block can generate, so a block never grows the buffer.
constexpr int kMidiBufferBytes = 4096;

juce::AudioProcessor::BusesLayout pluginLayout()
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (OfflineRenderer::kNumInputChannels));
    layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (OfflineRenderer::kNumOutputChannels));
    return layout;
}
}

OfflineRenderer::OfflineRenderer (juce::AudioProcessor& processorToRun, double rate, int blockSize, BlockLengths lengths,
                                  HostReactivations hostReactivations)
    : processor (processorToRun), sampleRate (rate), blockLengths (std::move (lengths)), reactivations (hostReactivations)
{
    if (! processor.setBusesLayout (pluginLayout()))
        throw RenderError ("the processor refuses the layout of eight inputs and two outputs");

    // One buffer serves as both input and output, so it needs the larger channel count: eight
    // inputs and two outputs give eight channels.
    const auto numChannels = std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
    block.setSize (numChannels, blockSize);
    midi.ensureSize (kMidiBufferBytes);

    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

void OfflineRenderer::run (std::int64_t totalFrames, const Source& source, const Sink& sink, const Progress& progress)
{
    // With every = 0 the next reactivation is the largest frame number, which no start reaches, so
    // none happens.
    auto nextReactivation = reactivations.every > 0 ? reactivations.every : std::numeric_limits<std::int64_t>::max();

    for (std::int64_t start = 0; start < totalFrames;)
    {
        if (start >= nextReactivation)
        {
            start = reactivate (start, totalFrames, source);
            // The next reactivation is the first multiple of every after the resumed start. With
            // every = 1000, blocks of 512 and 200 inactive frames, the block at 1024 triggers it,
            // frames 1024 to 1223 go unheard, and the next one is due at 2000.
            nextReactivation = (start / reactivations.every + 1) * reactivations.every;
            continue;
        }

        // The requested length is clamped to between 1 and the prepared size, so a block can
        // neither stall the loop nor overrun the buffer.
        const auto length = blockLengths ? std::clamp (blockLengths (start), 1, block.getNumSamples()) : block.getNumSamples();
        const auto numFrames = std::min<std::int64_t> (length, totalFrames - start);
        // The view points at the block's own channels with a shorter length, so a short block
        // needs no copy or allocation.
        juce::AudioBuffer<float> view (block.getArrayOfWritePointers(), block.getNumChannels(), static_cast<int> (numFrames));

        source (view, start);
        // Cleared before each call, so the Sink sees only this block's messages.
        midi.clear();
        processor.processBlock (view, midi);

        for (const auto metadata : midi)
            sink (metadata.getMessage(), start + metadata.samplePosition);

        start += numFrames;

        if (progress)
            progress (start);
    }

    endTake (totalFrames, sink);
}

std::int64_t OfflineRenderer::reactivate (std::int64_t start, std::int64_t totalFrames, const Source& source)
{
    // The unheard stretch stops at the take's end. The Source is still called for it, in chunks no
    // longer than the block, but the processor gets none of it.
    const auto end = std::min (start + reactivations.inactiveFrames, totalFrames);

    for (std::int64_t numFrames = 0; start < end; start += numFrames)
    {
        numFrames = std::min<std::int64_t> (block.getNumSamples(), end - start);
        juce::AudioBuffer<float> unheard (block.getArrayOfWritePointers(), block.getNumChannels(), static_cast<int> (numFrames));
        source (unheard, start);
    }

    // Released before it is prepared again, as a host does when it reactivates a plug-in.
    processor.releaseResources();
    processor.prepareToPlay (sampleRate, block.getNumSamples());
    return start;
}

void OfflineRenderer::endTake (std::int64_t totalFrames, const Sink& sink)
{
    // A host's bypass is where a processor ends every note it sounds; a bypassed block of no frames
    // asks for just that, with no audio to analyse or pass through and no MIDI to pass on.
    juce::AudioBuffer<float> noFrames (block.getArrayOfWritePointers(), block.getNumChannels(), 0);
    midi.clear();
    processor.processBlockBypassed (noFrames, midi);

    for (const auto metadata : midi)
        sink (metadata.getMessage(), lastFrameOf (totalFrames));
}
}
