#pragma once

#include <JuceHeader.h>

#include <memory>

/** The built plug-in as a JUCE host meets it: found in its bundle by JUCE's VST3 format,
    instantiated through a format manager and prepared to play, with no play head, as by a host
    whose transport stands still.
*/
class HostedPlugin final
{
public:
    static constexpr double kSampleRate = 44100.0;
    static constexpr int kBlockSize = 512;

    /** What the VST3 format finds in the built bundle. */
    static juce::OwnedArray<juce::PluginDescription> findTypes();

    /** The identifier under which a host sees the parameter whose JUCE identifier is parameterId. */
    static juce::String hostParameterId (const juce::String& parameterId);

    /** Creates the instance and prepares it; a failure is reported to the running test. */
    HostedPlugin();
    ~HostedPlugin();

    HostedPlugin (const HostedPlugin&) = delete;
    HostedPlugin& operator= (const HostedPlugin&) = delete;

    bool isLoaded() const { return instance != nullptr; }
    juce::AudioPluginInstance& plugin() const { return *instance; }

    /** The host's parameter for a JUCE identifier of the plug-in, or null. */
    juce::AudioProcessorParameter* parameter (const juce::String& parameterId) const;

    /** Plays one block: the plug-in's inputs come from and its outputs go to buffer. */
    void process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);

    /** Whether the host's node plays the plug-in or is bypassed; JUCE's host bypasses a VST3
        plug-in through the plug-in's own bypass parameter, set with the block. */
    enum class Node
    {
        played,
        bypassed
    };

    /** Plays one block of silence, which also hands pending parameter changes to the plug-in. */
    void processSilence (Node node = Node::played);

private:
    /** A buffer for one block of the plug-in's inputs and outputs. */
    juce::AudioBuffer<float> makeBlock() const;

    juce::AudioPluginFormatManager formats;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};
