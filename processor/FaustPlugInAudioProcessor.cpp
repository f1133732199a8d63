#include "processor/FaustPlugInAudioProcessor.h"

#include "BinaryData.h"
#include "dsp/mydsp.h"
#include "editor/AboutWindow.h"
#include "kit/MagicLevelSource.h"
#include "processor/ZoneParameter.h"

#include <faust/gui/MidiUI.h>
#include <faust/midi/juce-midi.h>

#include <iostream>
#include <optional>

namespace
{
const juce::String pluginName { "Tonquil" };
constexpr int displayIntervalMs = 40;

/** Lets Faust's MIDI metadata analysis inspect a throwaway engine. This engine declares no
    voices and no MIDI clock, so the answer always selects the single plain engine. */
void analyseMidiMetadata()
{
    bool midiSync = false;
    int voices = 0;
    const auto analysed = std::make_unique<mydsp>();
    MidiMeta::analyse (analysed.get(), midiSync, voices);
    jassert (! midiSync && voices == 0);
}

/** Keeps JUCE's message thread, which runs every display tick, waiting while it lives: from
    another thread, stopping a timer does not wait for a tick that the message thread has already
    picked. Holds nothing on the message thread itself, nor once no message thread runs any more,
    as while the module unloads. */
std::optional<juce::MessageManagerLock> holdMessageThread()
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    if (messageManager == nullptr || messageManager->isThisTheMessageThread() || messageManager->hasStopMessageBeenSent())
        return std::nullopt;

    return std::optional<juce::MessageManagerLock> (std::in_place);
}
}

FaustPlugInAudioProcessor::FaustPlugInAudioProcessor()
    : foleys::MagicProcessor (makeBusesProperties()),
      zoneReports (wrapperType == wrapperType_VST3 ? std::make_unique<juce::SharedResourcePointer<ZoneReportThread>>() : nullptr)
{
    analyseMidiMetadata();

    magicState.setGuiValueTree (BinaryData::magic_xml, BinaryData::magic_xmlSize);
    outputLevel = magicState.createAndAddObject<foleys::MagicLevelSource> ("output");

    auto workingEngine = std::make_unique<mydsp>();
    engine = workingEngine.get();
    dspChain = std::move (workingEngine);

    midiHandler = std::make_unique<juce_midi_handler>();
    midiUI = std::make_unique<MidiUI> (midiHandler.get());
    dspChain->buildUserInterface (midiUI.get());

    if (! midiUI->run())
        std::cerr << "JUCE MIDI handler cannot be started..." << std::endl;

    dspChain->buildUserInterface (&stateUI);
    dspChain->buildUserInterface (&parameterUI);

    // Nothing can have restored a state yet, so the controls always start at their defaults.
    dspChain->instanceResetUserInterface();

    // Those defaults are what the parameters were made with, so hosts know them already: the
    // first sync reports no control, and no report of a default can follow a later state load.
    for (auto* parameter : parameterUI.zoneParameters())
        parameter->markZoneReported();

    registryChange.unlock();
    startTimer (displayIntervalMs);
}

FaustPlugInAudioProcessor::~FaustPlugInAudioProcessor()
{
    {
        // A VST3 host may release the processor on a thread of its own: no tick is under way while
        // the timer stops, and none starts after. The About window is closed as the message
        // thread would.
        const auto messageThreadHeld = holdMessageThread();
        stopTimer();

        if (aboutWindow != nullptr)
            aboutWindow->closeButtonPressed();
    }

    registryChange.lock();
}

auto FaustPlugInAudioProcessor::makeBusesProperties() -> BusesProperties
{
    // Eight in the standalone program too: its device dialog lets the user activate no more input
    // channels than this default layout has, so a stereo default would lock the strings out as
    // soon as the user changed the active inputs.
    //
    // A VST3 host sees the bus as a speaker arrangement, whose channels come in speaker order, and
    // JUCE's wrapper reorders between that and the set's own order. The canonical eight-channel
    // set, 7.1, becomes an arrangement with its rear pair before its side pair, so a host that
    // kept it and fed its channels by position would swap strings 3 and 4 with 5 and 6. 7.1 SDDS
    // (L R C LFE Ls Rs Lc Rc) comes in the same order on both sides, and is the arrangement of
    // the first eight VST3 speakers, which a host such as Ardour sets for eight channels, so the
    // default and that host's choice agree. The standalone program and in-process hosts hand
    // over channels in JUCE's order with no arrangement between, so they keep the canonical set.
    const auto input = juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_VST3
                           ? juce::AudioChannelSet::create7point1SDDS()
                           : juce::AudioChannelSet::canonicalChannelSet (engineInputs);
    jassert (input.size() == engineInputs);

    return BusesProperties()
        .withInput ("Input", input, true)
        .withOutput ("Output", juce::AudioChannelSet::canonicalChannelSet (2), true);
}

const juce::String FaustPlugInAudioProcessor::getName() const { return pluginName; }

void FaustPlugInAudioProcessor::releaseResources() {}

bool FaustPlugInAudioProcessor::supportsDoublePrecisionProcessing() const { return false; }

double FaustPlugInAudioProcessor::getTailLengthSeconds() const { return 0.0; }

bool FaustPlugInAudioProcessor::acceptsMidi() const { return true; }

bool FaustPlugInAudioProcessor::producesMidi() const { return true; }

int FaustPlugInAudioProcessor::getNumPrograms() { return 1; }

int FaustPlugInAudioProcessor::getCurrentProgram() { return 0; }

void FaustPlugInAudioProcessor::setCurrentProgram (int) {}

const juce::String FaustPlugInAudioProcessor::getProgramName (int) { return {}; }

void FaustPlugInAudioProcessor::changeProgramName (int, const juce::String&) {}

bool FaustPlugInAudioProcessor::isBusesLayoutSupported (const BusesLayout&) const { return true; }

void FaustPlugInAudioProcessor::addListener (juce::AudioProcessorListener* listener)
{
    const std::scoped_lock registryHeld { faustGuiRegistry::mutex() };
    juce::AudioProcessor::addListener (listener);

    if (listener != nullptr)
        hostListeners.add (*listener);
}

void FaustPlugInAudioProcessor::removeListener (juce::AudioProcessorListener* listener)
{
    const std::scoped_lock registryHeld { faustGuiRegistry::mutex() };
    juce::AudioProcessor::removeListener (listener);

    if (listener != nullptr)
        hostListeners.remove (*listener);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new FaustPlugInAudioProcessor();
}
