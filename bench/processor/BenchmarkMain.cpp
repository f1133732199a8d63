#include "bench/processor/MarkdownTableReporter.h"

#include <JuceHeader.h>
#include <benchmark/benchmark.h>

// The processor starts a timer and builds the GUI kit's state, both of which
// expect JUCE's message manager; nothing here runs the message loop.
int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    tonquil::bench::MarkdownTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
