#include "tests/validation/HostedProcessor.h"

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
    EXPECT_TRUE (processor->setBusesLayout (layout.busesLayout())) << layout.name;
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
    midiMessages.clear();
    processor->processBlock (block, midiMessages);
}

float HostedProcessor::zone (const std::string& path)
{
    const auto* address = processor->controlMap.getParamZone (path);
    EXPECT_NE (address, nullptr) << path;
    return address != nullptr ? *address : 0.0f;
}

std::array<float, 3> HostedProcessor::levels (int stringNumber)
{
    const auto prefix = "/Tonquil/Inputs/In_" + std::to_string (stringNumber) + "/Analysis/";
    return { zone (prefix + "Amplitude"), zone (prefix + "amp2"), zone (prefix + "amp3") };
}
}
