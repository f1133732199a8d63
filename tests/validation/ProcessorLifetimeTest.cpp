// Hosts create and destroy processors by the hundred (scanning, undo, closing projects). Each one
// here is set up, prepared and run like a real instance before it goes, so the engine, its
// adapters, parameters, timer and GUI state are all built and released. Leaks show in a debug
// build through JUCE's leak detector and in the sanitizer build through LeakSanitizer.

#include "tests/validation/HostSignal.h"
#include "tests/validation/HostedProcessor.h"
#include "tests/validation/SampleChecks.h"

#include <gtest/gtest.h>

namespace
{
using namespace tonquil::test;

constexpr int numProcessors = 100;
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int blocksEach = 2;

TEST (ProcessorLifetime, hundredProcessorsComeAndGoInBothLayouts)
{
    HostSignal signal (sampleRate);

    for (int n = 0; n < numProcessors; ++n)
    {
        const auto& layout = n % 2 == 0 ? pluginLayout : standaloneLayout;
        HostedProcessor processor (layout, sampleRate, blockSize);
        juce::AudioBuffer<float> sent (layout.bufferChannels(), blockSize);

        for (int b = 0; b < blocksEach; ++b)
        {
            signal.fill (sent);
            juce::AudioBuffer<float> block (sent);
            processor.process (block);
            ASSERT_TRUE (channelPassedUnchanged (sent, block, 0)) << "processor " << n;
        }

        processor.get().releaseResources();
    }
}
}
