#pragma once

#include <JuceHeader.h>

#include <atomic>
#include <memory>

/** The built plug-in as a JUCE host meets it: found in its bundle by JUCE's VST3 format,
    instantiated through a format manager and prepared to play.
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

    /** Returns once the plug-in's display timer has certainly made its first report to the host
        and JUCE's host has handed on what that report queued; false after about five seconds.

        In a host that has opened no editor the timer ticks on a thread of the plug-in's own JUCE,
        and its first tick reports every parameter. JUCE's host queues a report from that thread
        and hands it to the plug-in's controller later, so a host change made meanwhile would be
        overwritten by the value it replaced. A test that changes a parameter waits here first. */
    bool awaitFirstReport();

    /** Plays one block: the plug-in's inputs come from and its outputs go to buffer. */
    void process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);

    /** Plays one block of silence, which also hands pending parameter changes to the plug-in. */
    void processSilence();

private:
    /** A buffer for one block of the plug-in's inputs and outputs. */
    juce::AudioBuffer<float> makeBlock() const;

    /** Counts the reports of one parameter that reach the host from the plug-in's own threads. */
    class ReportCounter final : public juce::AudioProcessorListener
    {
    public:
        explicit ReportCounter (int parameterIndex) : counted (parameterIndex) {}

        int count() const { return reports.load(); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float) override;
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    private:
        const int counted;
        std::atomic<int> reports { 0 };
    };

    juce::AudioPluginFormatManager formats;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<ReportCounter> levelReports;
};
