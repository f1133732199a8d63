/*
 * Wraps one processor the way a host drives it. The constructor sets the layout, reserves MIDI
 * space and prepares the processor. Each block then goes through process or processBypassed, which
 * share one MIDI buffer, so midi() shows only the last block's messages.
 */
#include "tests/validation/HostedProcessor.h"

#include "tests/support/AnalysisPath.h"
#include "tests/support/ProcessorZone.h"

#include <gtest/gtest.h>

namespace tonquil::test
{
namespace
{
// Far more than a block's conversion can add: six strings, four messages each.
constexpr int midiBytesReserved = 4096;
}

HostedProcessor::HostedProcessor (const HostLayout& layout, double sampleRate, int blockSize)
{
    // The layout name in the message tells which layout was rejected, and construction goes on
    // regardless.
    EXPECT_TRUE (processor->setBusesLayout (layout.busesLayout())) << layout.name;
    // Reserved once, before any block, so messages added during processBlock need no new memory.
    midiMessages.ensureSize (midiBytesReserved);
    prepare (sampleRate, blockSize);
}

void HostedProcessor::prepare (double sampleRate, int blockSize)
{
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
}

void HostedProcessor::process (juce::AudioBuffer<float>& block)
{
    // Cleared first, so messages from the previous block never mix with this block's output.
    midiMessages.clear();
    processor->processBlock (block, midiMessages);
}

void HostedProcessor::processBypassed (juce::AudioBuffer<float>& block)
{
    midiMessages.clear();
    processor->processBlockBypassed (block, midiMessages);
}

float HostedProcessor::zone (const std::string& path)
{
    return zoneOf (*processor, path);
}

std::array<float, 3> HostedProcessor::levels (int stringNumber)
{
    return { zone (analysisPath (stringNumber, "Amplitude")), zone (analysisPath (stringNumber, "amp2")),
             zone (analysisPath (stringNumber, "amp3")) };
}
}
