#include "HostedPlugin.h"

#include "BuiltPlugin.h"
#include "tests/support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The first string's level, which a tone moves at every block and the timer then reports.
const juce::String kFirstStringLevel { "/Tonquil/Inputs/In_1/Analysis/Amplitude" };
constexpr int kFirstStringChannel = 2;
constexpr float kToneAmplitude = 0.5f;
constexpr double kToneHz = 220.0;
}

juce::OwnedArray<juce::PluginDescription> HostedPlugin::findTypes()
{
    juce::OwnedArray<juce::PluginDescription> types;
    juce::VST3PluginFormat().findAllTypesForFile (types, builtPlugin::bundlePath);
    return types;
}

juce::String HostedPlugin::hostParameterId (const juce::String& parameterId)
{
    // JUCE's VST3 wrapper identifies a parameter by the hash of its JUCE identifier, with the
    // top bit cleared because some hosts mistake identifiers for signed numbers.
    constexpr juce::uint32 kTopBit = 0x80000000u;
    return juce::String (static_cast<juce::uint32> (parameterId.hashCode()) & ~kTopBit);
}

HostedPlugin::HostedPlugin()
{
    formats.addDefaultFormats();
    const auto types = findTypes();

    if (types.isEmpty())
    {
        ADD_FAILURE() << "no plug-in found in " << builtPlugin::bundlePath;
        return;
    }

    juce::String error;
    instance = formats.createPluginInstance (*types.getFirst(), kSampleRate, kBlockSize, error);

    if (instance == nullptr)
    {
        ADD_FAILURE() << "cannot instantiate the plug-in: " << error;
        return;
    }

    auto* level = parameter (kFirstStringLevel);

    if (level == nullptr)
    {
        ADD_FAILURE() << "the plug-in has no parameter " << kFirstStringLevel;
        instance.reset();
        return;
    }

    levelReports = std::make_unique<ReportCounter> (level->getParameterIndex());
    instance->addListener (levelReports.get());
    instance->prepareToPlay (kSampleRate, kBlockSize);
}

HostedPlugin::~HostedPlugin()
{
    if (instance == nullptr)
        return;

    instance->removeListener (levelReports.get());
    instance->releaseResources();
}

bool HostedPlugin::awaitFirstReport()
{
    // A tick reports the level at most once, so a second report comes from a later tick than the
    // first one did, and by then the timer's first tick, whichever it was, has ended. Tone and
    // silence take turns, so the level moves between any two ticks.
    const auto wanted = levelReports->count() + 2;
    auto buffer = makeBlock();
    juce::MidiBuffer midi;
    bool toneNext = true;

    const auto reported = tonquil::test::runMessageLoopUntil ([&] {
        buffer.clear();

        if (toneNext)
            for (int i = 0; i < kBlockSize; ++i)
                buffer.setSample (kFirstStringChannel, i, kToneAmplitude * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * kToneHz * i / kSampleRate)));

        toneNext = ! toneNext;
        process (buffer, midi);
        midi.clear();
        return levelReports->count() >= wanted;
    });

    if (! reported)
        return false;

    // JUCE's host hands the reports it queued to the plug-in's controller before it saves.
    juce::MemoryBlock unused;
    instance->getStateInformation (unused);
    return true;
}

void HostedPlugin::ReportCounter::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float)
{
    // The host's own changes arrive on its message thread; the timer's reports on another one.
    if (parameterIndex == counted && ! juce::MessageManager::getInstance()->isThisTheMessageThread())
        ++reports;
}

juce::AudioProcessorParameter* HostedPlugin::parameter (const juce::String& parameterId) const
{
    const auto wanted = hostParameterId (parameterId);

    for (auto* candidate : instance->getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (candidate); hosted != nullptr && hosted->getParameterID() == wanted)
            return hosted;

    return nullptr;
}

void HostedPlugin::process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    instance->processBlock (buffer, midi);
}

juce::AudioBuffer<float> HostedPlugin::makeBlock() const
{
    return juce::AudioBuffer<float> (juce::jmax (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels()), kBlockSize);
}

void HostedPlugin::processSilence()
{
    auto buffer = makeBlock();
    buffer.clear();
    juce::MidiBuffer midi;
    process (buffer, midi);
}
