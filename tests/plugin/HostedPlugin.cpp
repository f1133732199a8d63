/*
 * Loads the built VST3 bundle through JUCE's hosting classes and gives a test one prepared
 * instance. The constructor finds the bundle's types, creates the first one at 44100 Hz with
 * 512-sample blocks, and prepares it. Any failure is reported as a non-fatal test failure and
 * leaves the instance null. The other members dereference it unchecked, so callers test isLoaded
 * first.
 */
#include "HostedPlugin.h"

#include "BuiltPlugin.h"
#include "Vst3ParameterId.h"

#include <gtest/gtest.h>

juce::OwnedArray<juce::PluginDescription> HostedPlugin::findTypes()
{
    juce::OwnedArray<juce::PluginDescription> types;
    // Leaves types empty when the bundle yields no plug-in.
    juce::VST3PluginFormat().findAllTypesForFile (types, builtPlugin::bundlePath);
    return types;
}

juce::String HostedPlugin::hostParameterId (const juce::String& parameterId)
{
    return juce::String (vst3ParameterId (parameterId));
}

HostedPlugin::HostedPlugin()
{
    // Registers the formats so that createPluginInstance can open a VST3 description.
    formats.addDefaultFormats();
    const auto types = findTypes();

    if (types.isEmpty())
    {
        ADD_FAILURE() << "no plug-in found in " << builtPlugin::bundlePath;
        return;
    }

    juce::String error;
    // On failure this returns null and fills error with the reason.
    instance = formats.createPluginInstance (*types.getFirst(), kSampleRate, kBlockSize, error);

    if (instance == nullptr)
    {
        ADD_FAILURE() << "cannot instantiate the plug-in: " << error;
        return;
    }

    instance->prepareToPlay (kSampleRate, kBlockSize);
}

HostedPlugin::~HostedPlugin()
{
    if (instance != nullptr)
        instance->releaseResources();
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
    // One buffer holds both inputs and outputs, so it takes the larger channel count: 8 inputs and
    // 2 outputs give 8 channels.
    return juce::AudioBuffer<float> (juce::jmax (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels()), kBlockSize);
}

void HostedPlugin::processSilence (Node node)
{
    auto buffer = makeBlock();
    buffer.clear();
    juce::MidiBuffer midi;

    // Bypassed blocks go through processBlockBypassed instead of process.
    if (node == Node::bypassed)
        instance->processBlockBypassed (buffer, midi);
    else
        process (buffer, midi);
}
