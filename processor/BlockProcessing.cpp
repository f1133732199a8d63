#include "processor/FaustPlugInAudioProcessor.h"

#include "kit/MagicLevelSource.h"
#include "processor/BorrowedChain.h"
#include "processor/SaturatingTruncation.h"

#include <faust/dsp/dsp-adapter.h>
#include <faust/gui/meta.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <type_traits>

namespace
{
/** The frame count that Faust's sample-type adapter holds in each of its buffers. */
constexpr int sampleAdapterFrames = 4096;

/** The least frame count given to the buffers made for the chain: the channel adapter's and the
    bypassed blocks' copy. */
constexpr int preparedMinimumFrames = 4096;

/** The most: far above any host's block, and it keeps a nonsensical prepared block size from
    asking for gigabytes. A block longer than such a buffer goes through in slices of the
    buffer's length, so slices this long come only after a prepare for blocks this long. */
constexpr int preparedMaximumFrames = 1 << 16;

constexpr int levelPeakHoldMs = 500;

template <typename SampleType>
constexpr bool isDouble = std::is_same_v<SampleType, double>;

/** The frames of a buffer made for the chain: the expected block, within bounds, and no more
    than the chain takes in one compute. */
int preparedFrames (int samplesPerBlock, int chainFrameLimit)
{
    return std::min ({ std::max (preparedMinimumFrames, samplesPerBlock), preparedMaximumFrames, chainFrameLimit });
}

/** Engine-declared latency, in frames or in seconds; a value not above 0 is not declared. */
std::optional<int> declaredLatency (::dsp& chain, double sampleRate)
{
    struct LatencyMeta : Meta
    {
        float latencyFrames = -1.0f;
        float latencySeconds = -1.0f;

        void declare (const char* key, const char* value) override
        {
            if (std::strcmp (key, "latency_frames") == 0 || std::strcmp (key, "latency_samples") == 0)
                latencyFrames = static_cast<float> (std::atof (value));
            else if (std::strcmp (key, "latency_sec") == 0)
                latencySeconds = static_cast<float> (std::atof (value));
        }
    };

    LatencyMeta meta;
    chain.metadata (&meta);

    if (meta.latencyFrames > 0.0f)
        return truncateToInt (meta.latencyFrames);

    if (meta.latencySeconds > 0.0f)
        return truncateToInt (static_cast<double> (meta.latencySeconds) * sampleRate);

    return std::nullopt;
}
}

void FaustPlugInAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // The prepare empties every string's analysis and restarts its levels, which would read as
    // the string falling silent and being plucked again: a note that sounds keeps sounding,
    // untouched, until its string's analysis has heard enough to tell.
    holdSoundingNotesThroughRefill();
    dspChain->instanceConstants (truncateToInt (sampleRate));
    dspChain->instanceClear();

    // The engine and its zones stay for the processor's life (adapters forward the walk to them),
    // so one walk fills the map, and the conversion's zones, for good. Faust's map keeps every
    // path of every walk and redoes its short names over all of them, so walking at each prepare
    // would make each slower.
    if (controlMap.getParamsCount() == 0)
    {
        // This processor's display tick may be searching the map on the message thread.
        const std::scoped_lock controlMapFill { faustGuiRegistry::mutex() };
        dspChain->buildUserInterface (&controlMap);
        findConversionZones();
    }

    if (const auto latency = declaredLatency (*dspChain, sampleRate))
        setLatencySamples (*latency);

    // Hosts and the standalone program's player set the precision and the buses before they
    // prepare, so the chain is fitted here, off the audio thread: the blocks neither allocate nor
    // free, also after a device restart with other channels.
    fitChainToBuses (samplesPerBlock);
    fitBypassCopy (samplesPerBlock);

    magicState.prepareToPlay (sampleRate, samplesPerBlock);
    outputLevel->setupSource (getMainBusNumOutputChannels(), sampleRate, levelPeakHoldMs);
}

void FaustPlugInAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    processAndConvert (buffer, midiMessages);
    outputLevel->pushSamples (buffer);
}

void FaustPlugInAudioProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midiMessages)
{
    processAndConvert (buffer, midiMessages);
}

void FaustPlugInAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    analyseBypassed (buffer, midiMessages);
    outputLevel->pushSamples (buffer);
}

void FaustPlugInAudioProcessor::processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midiMessages)
{
    analyseBypassed (buffer, midiMessages);
}

template <typename SampleType>
void FaustPlugInAudioProcessor::analyseBypassed (juce::AudioBuffer<SampleType>& buffer, juce::MidiBuffer& midiMessages)
{
    const juce::ScopedNoDenormals noDenormals;
    retellLoadedState();
    analyseCopyOf (buffer);
    foleys::MagicProcessor::processBlockBypassed (buffer, midiMessages);
    endSoundingNotes (midiMessages);
}

template <typename SampleType>
void FaustPlugInAudioProcessor::processAndConvert (juce::AudioBuffer<SampleType>& buffer, juce::MidiBuffer& midiMessages)
{
    const juce::ScopedNoDenormals noDenormals;
    retellLoadedState();

    if (chainAccepts (buffer))
        computeInSlices (buffer);

    convertAnalysisToMidi (midiMessages);
}

void FaustPlugInAudioProcessor::fitChainToBuses (int samplesPerBlock)
{
    // The engine takes floats. A processor that the host runs in double precision gets Faust's
    // converter, once: with it in place the chain takes doubles for good. An adapter made before
    // borrowed the unconverted engine, so it goes too.
    if (isUsingDoublePrecision() && ! chainTakesDoubles)
    {
        channelAdapter.reset();
        dspChain = std::make_unique<dsp_sample_adapter<float, double>> (dspChain.release());
        chainTakesDoubles = true;
    }

    chainFrameLimit = chainTakesDoubles ? sampleAdapterFrames : std::numeric_limits<int>::max();

    // Faust's channel adapter copies as many caller pointers as it is told the caller has, so
    // neither count may exceed what the chain itself takes.
    const auto chainInputs = dspChain->getNumInputs();
    const auto chainOutputs = dspChain->getNumOutputs();
    const auto inputs = std::min (getTotalNumInputChannels(), chainInputs);
    const auto outputs = std::min (getTotalNumOutputChannels(), chainOutputs);

    if (inputs == chainInputs && outputs == chainOutputs)
    {
        channelAdapter.reset();
        return;
    }

    const auto frames = preparedFrames (samplesPerBlock, chainFrameLimit);
    chainFrameLimit = frames;

    if (channelAdapter != nullptr && channelAdapter->getNumInputs() == inputs
        && channelAdapter->getNumOutputs() == outputs && channelAdapterFrames == frames)
        return;

    // The old adapter's buffers go before the new one's are made.
    channelAdapter.reset();

    // Its silent buffers hold floats; behind the double converter they must hold as many
    // doubles, and all-zero bytes read as 0.0 in either type. Bounded frames keep this in int.
    const auto bufferLength = frames * static_cast<int> (chainTakesDoubles ? sizeof (double) / sizeof (float) : 1);
    channelAdapter = std::make_unique<dsp_adapter> (new BorrowedChain (*dspChain), inputs, outputs, bufferLength);
    channelAdapterFrames = frames;
}

void FaustPlugInAudioProcessor::fitBypassCopy (int samplesPerBlock)
{
    // Blocks of the other sample type are not computed, so only one copy holds anything.
    const auto channels = chainChannelCount();
    const auto frames = preparedFrames (samplesPerBlock, chainFrameLimit);
    floatBypassCopy.setSize (chainTakesDoubles ? 0 : channels, chainTakesDoubles ? 0 : frames);
    doubleBypassCopy.setSize (chainTakesDoubles ? channels : 0, chainTakesDoubles ? frames : 0);
}

template <typename SampleType>
juce::AudioBuffer<SampleType>& FaustPlugInAudioProcessor::bypassCopy()
{
    if constexpr (isDouble<SampleType>)
        return doubleBypassCopy;
    else
        return floatBypassCopy;
}

::dsp& FaustPlugInAudioProcessor::computedChain() const
{
    return channelAdapter != nullptr ? *channelAdapter : *dspChain;
}

template <typename SampleType>
bool FaustPlugInAudioProcessor::chainAccepts (const juce::AudioBuffer<SampleType>& buffer) const
{
    const auto channelsNeeded = chainChannelCount();
    return isDouble<SampleType> == chainTakesDoubles
        && buffer.getNumChannels() >= channelsNeeded
        && channelsNeeded <= engineInputs;
}

int FaustPlugInAudioProcessor::chainChannelCount() const
{
    return std::max (computedChain().getNumInputs(), computedChain().getNumOutputs());
}

template <typename SampleType>
void FaustPlugInAudioProcessor::computeInPlace (SampleType* const* channels, int numSamples)
{
    constexpr double noTimestamp = -1.0;
    // Faust takes a pointer array it may write to; it only writes through the pointers.
    auto** const inPlace = reinterpret_cast<FAUSTFLOAT**> (const_cast<SampleType**> (channels));
    computedChain().compute (noTimestamp, numSamples, inPlace, inPlace);
}

template <typename SampleType>
void FaustPlugInAudioProcessor::computeInSlices (juce::AudioBuffer<SampleType>& buffer)
{
    auto* const* const channels = buffer.getArrayOfWritePointers();
    const auto numSamples = buffer.getNumSamples();

    if (numSamples <= chainFrameLimit)
    {
        computeInPlace (channels, numSamples);
        return;
    }

    // A block longer than the adapters' buffers goes through in consecutive slices that fit.
    const auto numChannels = chainChannelCount();
    std::array<SampleType*, engineInputs> slice {};

    for (int start = 0; start < numSamples; start += chainFrameLimit)
    {
        for (int channel = 0; channel < numChannels; ++channel)
            slice[static_cast<size_t> (channel)] = channels[channel] + start;

        computeInPlace (slice.data(), std::min (chainFrameLimit, numSamples - start));
    }
}

template <typename SampleType>
void FaustPlugInAudioProcessor::analyseCopyOf (const juce::AudioBuffer<SampleType>& buffer)
{
    auto& copy = bypassCopy<SampleType>();
    const auto frames = copy.getNumSamples();

    // Before the first prepare there is no copy to analyse.
    if (! chainAccepts (buffer) || frames == 0)
        return;

    const auto numSamples = buffer.getNumSamples();

    for (int start = 0; start < numSamples; start += frames)
    {
        const auto length = std::min (frames, numSamples - start);

        for (int channel = 0; channel < copy.getNumChannels(); ++channel)
            copy.copyFrom (channel, 0, buffer, channel, start, length);

        computeInPlace (copy.getArrayOfWritePointers(), length);
    }
}
