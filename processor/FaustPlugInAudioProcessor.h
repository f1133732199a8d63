#pragma once

#include "kit/MagicProcessor.h"
#include "processor/AudioThreadListeners.h"
#include "processor/ConversionZones.h"
#include "processor/FaustGuiRegistry.h"
#include "processor/RelaxedAtomic.h"
#include "processor/ZoneParameterUI.h"
#include "processor/ZoneReportThread.h"

#include <faust/dsp/dsp.h>
#include <faust/gui/JuceStateUI.h>
#include <faust/gui/MapUI.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>

class MidiUI;
class juce_midi_handler;
class mydsp;

namespace foleys
{
class MagicLevelSource;
}

/** The plug-in processor of both deliverables: it owns the analysis engine, runs it on every
    audio block and turns each string's analysis into MIDI on that string's own channel.

    Strings are numbered 1 to 6; element i of every per-string array belongs to string i + 1.
    The members are public: the display timer, the readout components and the tests reach them
    directly.
*/
class FaustPlugInAudioProcessor : public foleys::MagicProcessor, private juce::Timer
{
    // In the VST3 plug-in, the process's zone report thread, which reports zone changes to the
    // hosts in place of the display ticks; null elsewhere. Declared first: it is there before the
    // registry lock below is taken and goes after it is released, as its thread takes that lock
    // and the last processor to let go of it waits for the thread to end.
    const std::unique_ptr<juce::SharedResourcePointer<ZoneReportThread>> zoneReports;

    // Faust's GUI registry, held from before the first of this processor's visitors joins it
    // until the constructor has walked the engine into them, and again from the start of the
    // destructor until the last of them has left. Declared before every member but the one above
    // for that: they are made after it and destroyed before it.
    std::unique_lock<std::mutex> registryChange { faustGuiRegistry::mutex() };

public:
    class AboutWindow;

    static constexpr int numStrings = 6;

    /** The audio thread writes these and the message thread reads them for display: every
        element is a relaxed atomic, read and written whole, with no order between elements. */
    template <typename T>
    using PerString = std::array<RelaxedAtomic<T>, numStrings>;

    FaustPlugInAudioProcessor();
    ~FaustPlugInAudioProcessor() override;

    /** Eight inputs, the pass-through pair then strings 1 to 6 on channels 3 to 8, and stereo
        out, in both deliverables: the bus takes whatever channel count the host or the device
        then gives. The VST3 plug-in starts with 7.1 SDDS, whose speaker order is its channel
        order, so a host that feeds channels by position reaches the same strings as one that
        feeds them by speaker; elsewhere the input starts as JUCE's canonical 7.1 set. */
    static BusesProperties makeBusesProperties();

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midiMessages) override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;

    /** A block that the host bypasses, as a VST3 host does through the wrapper's "Bypass"
        parameter: hosts go on calling a bypassed plug-in. Audio and incoming MIDI pass through
        as JUCE passes them, every channel untouched. The engine analyses a copy of the block as
        it would a played one, so the analysis follows the strings and the level meter the audio;
        the conversion stays off: every note that sounds ends, so that none hangs while the
        converter is off, and no note starts. A state loaded meanwhile is told to the host as
        after a played block. Once the bypass is lifted, a string that rang through it starts
        nothing until its next pluck; a pluck in the last milliseconds before the lift, whose
        attack is still under way, starts its note after it, as the player plucked while the
        converter came back. */
    void processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midiMessages) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    bool supportsDoublePrecisionProcessing() const override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void initialiseBuilder (foleys::MagicGUIBuilder& builder) override;

    /** JUCE walks these listeners without a lock whenever a parameter reports, and a host's edit
        controller leaves on a thread of the host's: both wait for a sync in flight, and
        removeListener also for a block that is retelling a loaded state, so that a listener that
        has left is never called. */
    void addListener (juce::AudioProcessorListener* listener) override;
    void removeListener (juce::AudioProcessorListener* listener) override;

    /** Opens the About window, closing one that is already open (message thread). */
    void showAboutWindow();

    /** Turns the analysis values that the engine left in its zones into MIDI messages at sample
        position 0 of the buffer, after the events already there. The second half of every
        block; public so that the conversion can be driven from zones set by hand. */
    void convertAnalysisToMidi (juce::MidiBuffer& midiMessages);

    /** One display tick: JUCE calls it every 40 ms on the message thread; tests call it directly
        to tick a processor without waiting for its timer. */
    void timerCallback() override;

    PerString<bool> noteArmed { false, false, false, false, false, false };
    PerString<bool> noteReleased { true, true, true, true, true, true };
    PerString<std::int32_t> currentNote { 0, 0, 0, 0, 0, 0 };
    PerString<std::int32_t> soundingNote { 0, 0, 0, 0, 0, 0 };
    PerString<float> bendSemitones { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    PerString<std::int32_t> pitchWheelValue { 8192, 8192, 8192, 8192, 8192, 8192 };
    PerString<std::int32_t> lastPitchWheelSent { 8192, 8192, 8192, 8192, 8192, 8192 };
    /** The pitch wheel assumes a 48-semitone range whatever the "Bend Range" control says. */
    const std::int32_t conversionBendRange = 48;
    PerString<float> lastVolumeSent { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    PerString<float> stringVelocity { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };

    juce::String ampText6 { "0" }, ampText5 { "0" }, ampText4 { "0" },
                 ampText3 { "0" }, ampText2 { "0" }, ampText1 { "0" };
    juce::String midiNoteText6 { "0" }, midiNoteText5 { "0" }, midiNoteText4 { "0" },
                 midiNoteText3 { "0" }, midiNoteText2 { "0" }, midiNoteText1 { "0" };
    juce::String semitonesText6 { "0" }, semitonesText5 { "0" }, semitonesText4 { "0" },
                 semitonesText3 { "0" }, semitonesText2 { "0" }, semitonesText1 { "0" };

    /** Parameter path to zone of the working engine; empty until the first prepare fills it. */
    MapUI controlMap;
    juce::Component::SafePointer<AboutWindow> aboutWindow;
    /** The level source "output", owned by magicState. */
    foleys::MagicLevelSource* outputLevel = nullptr;
    std::unique_ptr<juce_midi_handler> midiHandler;
    std::unique_ptr<MidiUI> midiUI;
    /** The engine, inside Faust's sample-type converter once a prepare finds the host running the
        processor in double precision. */
    std::unique_ptr<::dsp> dspChain;
    /** The engine inside dspChain, which owns it, for what only the engine can tell: whether a
        string's analysis has refilled since the last prepare. */
    mydsp* engine = nullptr;
    /** Faust's channel adapter around dspChain while the buses carry fewer channels than the
        engine takes, null otherwise: each prepare drops it, keeps it or makes it anew for the bus
        totals of the moment, and never wraps one adapter in another. */
    std::unique_ptr<::dsp> channelAdapter;
    JuceStateUI stateUI;
    ZoneParameterUI parameterUI { this };

    /** The most frames that one compute hands the chain; longer blocks go through in slices. */
    int computeFrameLimit() const noexcept { return chainFrameLimit; }

private:
    template <typename SampleType>
    void processAndConvert (juce::AudioBuffer<SampleType>& buffer, juce::MidiBuffer& midiMessages);

    template <typename SampleType>
    void analyseBypassed (juce::AudioBuffer<SampleType>& buffer, juce::MidiBuffer& midiMessages);

    /** Ends the note of every string that sounds, as its own release would, and leaves every
        string idle. */
    void endSoundingNotes (juce::MidiBuffer& midiMessages);

    /** Ends the string's note, if one sounds, with a note-on of velocity 0 on its channel. */
    void endNote (juce::MidiBuffer& midiMessages, int stringNumber);

    /** Leaves each string whose note sounds now untouched until its analysis has refilled. */
    void holdSoundingNotesThroughRefill();

    /** Whether the string's note is still held through a prepare: its analysis, emptied by the
        prepare, has not yet read a whole frame heard since. Lets go once it has. */
    bool heldThroughRefill (int stringNumber);

    /** Fits the chain to the processing precision and bus totals that the coming blocks have. */
    void fitChainToBuses (int samplesPerBlock);

    /** What each block computes: the channel adapter when there is one, else the chain itself. */
    ::dsp& computedChain() const;

    /** False for a block the chain cannot take: of the other sample type (no conversion is in
        place for it) or with fewer channels than the chain reads. The engine skips such a
        block and leaves its audio as it came; the conversion still runs on the zones. */
    template <typename SampleType>
    bool chainAccepts (const juce::AudioBuffer<SampleType>& buffer) const;

    template <typename SampleType>
    void computeInPlace (SampleType* const* channels, int numSamples);

    template <typename SampleType>
    void computeInSlices (juce::AudioBuffer<SampleType>& buffer);

    /** Sizes the bypassed blocks' copy for the chain that prepareToPlay fitted. */
    void fitBypassCopy (int samplesPerBlock);

    template <typename SampleType>
    juce::AudioBuffer<SampleType>& bypassCopy();

    /** Runs the chain over a copy of the block, in slices that fit the copy, and leaves the
        block as it came: the engine overwrites its string channels, which a layout with more
        outputs hands back to the host. */
    template <typename SampleType>
    void analyseCopyOf (const juce::AudioBuffer<SampleType>& buffer);

    /** The buffer channels the chain works on in place: the more of its inputs and outputs. */
    int chainChannelCount() const;

    /** Looks up, in the freshly filled control map, every zone the conversion reads. */
    void findConversionZones();

    /** Tells the host's edit controller every zone's value from the audio thread (VST3 plug-in),
        in the first block, played or bypassed, after each state load; does nothing otherwise.
        Our own part of it takes no lock and allocates nothing. JUCE's edit controller, which
        takes each value, asks per parameter whether it is on the message thread, and that takes
        a short lock, rarely contended, on JUCE's one process-wide mutex, which the zone report
        thread and every other instance also take with their reports; it also reads a
        thread-local flag, which allocates once on a thread's first use. */
    void retellLoadedState();

    ConversionZones conversionZones;

    // Per string: its note sounded at the last prepare, and its analysis has not refilled since.
    // Set by prepareToPlay, which runs while no block does, and read and cleared by the blocks.
    std::array<bool, numStrings> awaitingRefill {};

    // In the VST3 plug-in, JUCE's wrapper queues every report and hands the host what it holds for
    // a parameter with the next process call. It ignores reports made while it loads a state, so a
    // report queued before a load would reach the host after it, and JUCE's host, for one, takes
    // it back as the parameter's value: the first block after a load, played or bypassed, replaces
    // each with the loaded value, before the wrapper hands them over, unless a process call that
    // only flushes parameters (no samples, no buses), which runs no block, hands them over first.
    AudioThreadListeners hostListeners;
    std::atomic<bool> loadedStateUntold { false };

    /** The engine's inputs: the pass-through pair, then strings 1 to 6. No adapter around the
        engine reports more channels. */
    static constexpr int engineInputs = 8;

    // What the fitted chain takes: set by prepareToPlay, read by the blocks that follow it.
    int chainFrameLimit = std::numeric_limits<int>::max();
    int channelAdapterFrames = 0;
    bool chainTakesDoubles = false;

    // What a bypassed block's analysis works on, made by prepareToPlay for the chain's sample type.
    juce::AudioBuffer<float> floatBypassCopy;
    juce::AudioBuffer<double> doubleBypassCopy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FaustPlugInAudioProcessor)
};

/** JUCE's plug-in creation function: a new processor, owned by the caller. */
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();
