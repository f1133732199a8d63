/*
 * Checks what a freshly built processor holds before its first prepare, and the control defaults
 * right after one. The checks cover the idle per-string state, the display texts, the engine and
 * its helpers, the identity answers and the buses offered for each wrapper type. ScopedWrapperType
 * swaps JUCE's process-wide wrapper type for one test, so the bus tests create it before the
 * processor and release it afterwards. No test plays audio, and only
 * startsEveryControlAtItsDefault prepares.
 */
#include "processor/FaustPlugInAudioProcessor.h"

#include "dsp/mydsp.h"
#include "editor/AboutWindow.h"
#include "kit/MagicLevelSource.h"
#include "tests/support/AnalysisPath.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
using Processor = FaustPlugInAudioProcessor;

/** Sets JUCE's process-wide record of the wrapper creating plug-ins, and restores it. */
class ScopedWrapperType
{
public:
    // Saves the current value before overwriting it, so that the destructor can put it back.
    explicit ScopedWrapperType (juce::AudioProcessor::WrapperType type)
        : previous (juce::PluginHostType::jucePlugInClientCurrentWrapperType)
    {
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = type;
    }

    // Restoring matters because the value is static and is seen by every later test in the
    // process.
    ~ScopedWrapperType() { juce::PluginHostType::jucePlugInClientCurrentWrapperType = previous; }

    ScopedWrapperType (const ScopedWrapperType&) = delete;
    ScopedWrapperType& operator= (const ScopedWrapperType&) = delete;

private:
    juce::AudioProcessor::WrapperType previous;
};

TEST (NewProcessor, holdsEveryStringIdleAtTheCentre)
{
    const Processor processor;

    // Each string is traced by its 1-based number, so a failure names the string.
    for (size_t i = 0; i < Processor::numStrings; ++i)
    {
        SCOPED_TRACE ("string " + std::to_string (i + 1));
        EXPECT_FALSE (processor.noteArmed[i]);
        EXPECT_TRUE (processor.noteReleased[i]);
        EXPECT_EQ (processor.currentNote[i], 0);
        EXPECT_EQ (processor.soundingNote[i], 0);
        EXPECT_EQ (processor.bendSemitones[i], 0.0f);
        // 8192 is the centre of the 14-bit pitch-wheel range 0 to 16383, meaning no bend.
        EXPECT_EQ (processor.pitchWheelValue[i], 8192);
        EXPECT_EQ (processor.lastPitchWheelSent[i], 8192);
        EXPECT_EQ (processor.lastVolumeSent[i], 0.0f);
        EXPECT_EQ (processor.stringVelocity[i], 0.0f);
    }

    // 48 semitones, the same value the Bend_Range control starts at in
    // startsEveryControlAtItsDefault.
    EXPECT_EQ (processor.conversionBendRange, 48);
}

TEST (NewProcessor, showsZeroInEveryDisplayText)
{
    const Processor processor;

    // Eighteen texts, three kinds for each of six strings, all of which must start as the string
    // "0".
    for (const auto* text : { &processor.ampText6, &processor.ampText5, &processor.ampText4,
                              &processor.ampText3, &processor.ampText2, &processor.ampText1,
                              &processor.midiNoteText6, &processor.midiNoteText5, &processor.midiNoteText4,
                              &processor.midiNoteText3, &processor.midiNoteText2, &processor.midiNoteText1,
                              &processor.semitonesText6, &processor.semitonesText5, &processor.semitonesText4,
                              &processor.semitonesText3, &processor.semitonesText2, &processor.semitonesText1 })
        EXPECT_EQ (*text, "0");
}

TEST (NewProcessor, ownsAPlainEngineKnownToStateAndHostButNotYetMapped)
{
    // Of the engine's 76 zones, 18 are bargraphs; the host sees all 76 as parameters, while
    // stateUI holds only the other 58.
    constexpr int zones = 76;
    constexpr int bargraphs = 18;

    Processor processor;

    // The control map stays empty until a prepare fills it.
    EXPECT_EQ (processor.controlMap.getParamsCount(), 0);
    EXPECT_EQ (processor.aboutWindow, nullptr);
    ASSERT_NE (processor.outputLevel, nullptr);
    EXPECT_NE (processor.midiHandler, nullptr);
    EXPECT_NE (processor.midiUI, nullptr);
    EXPECT_NE (dynamic_cast<mydsp*> (processor.dspChain.get()), nullptr);
    EXPECT_EQ (processor.channelAdapter, nullptr) << "no adapter before the first prepare";
    EXPECT_EQ (processor.stateUI.getParamsCount(), zones - bargraphs);
    EXPECT_EQ (processor.getParameters().size(), zones);
}

/** The processor with its kit state in view. */
struct ProcessorShowingKitState : Processor
{
    using Processor::magicState;
};

TEST (NewProcessor, handsTheLayoutAndTheOutputLevelSourceToTheKit)
{
    ProcessorShowingKitState processor;
    const auto layout = processor.magicState.getGuiTree();

    // The kit must hand back the same level source object that the processor keeps as outputLevel,
    // under the name "output".
    EXPECT_EQ (processor.magicState.getObjectWithType<foleys::MagicLevelSource> ("output"), processor.outputLevel);
    EXPECT_TRUE (layout.getChildWithName ("View").isValid());
    // The GUI tree already holds a View that is not empty.
    EXPECT_GT (layout.getChildWithName ("View").getNumChildren(), 0);
}

TEST (NewProcessor, startsEveryControlAtItsDefault)
{
    Processor processor;
    // Prepared first, since the controls are looked up in the map that a prepare fills.
    processor.prepareToPlay (44100.0, 512);

    const auto control = [&] (const std::string& path) { return processor.controlMap.getParamValue (path); };

    EXPECT_EQ (control ("/Tonquil/Low_Velocity_Cut"), 10.0f);
    EXPECT_EQ (control ("/Tonquil/Pressure"), 1.0f);
    EXPECT_EQ (control ("/Tonquil/Brightness"), 1.0f);
    EXPECT_EQ (control ("/Tonquil/Bend_Range"), 48.0f);

    // Every string's Envelope_Sensitivity starts at 0.1, and the stream message names the string
    // on failure.
    for (int s = 1; s <= Processor::numStrings; ++s)
        EXPECT_EQ (control (tonquil::test::analysisPath (s, "Envelope_Sensitivity")), 0.1f) << s;
}

TEST (Identity, answersAsOneProgramMidiAnalyser)
{
    Processor processor;

    EXPECT_EQ (processor.getName(), "Tonquil");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    // Selecting any program index changes nothing; the only program stays 0.
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // Names are empty for negative, valid and out-of-range indices alike.
    for (const auto index : { -1, 0, 1, 7 })
        EXPECT_TRUE (processor.getProgramName (index).isEmpty()) << index;

    // Renaming the program is ignored.
    processor.changeProgramName (0, "Renamed");
    EXPECT_TRUE (processor.getProgramName (0).isEmpty());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_TRUE (processor.producesMidi());
    // The processor declares single precision only, yet the block tests still hand it double
    // buffers.
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_TRUE (processor.hasEditor());
}

struct BusCase
{
    // The label that PrintTo uses as the case name.
    const char* wrapper;
    juce::AudioProcessor::WrapperType type;
    // A factory rather than a set: a set held by the test table would outlive JUCE's leak check.
    juce::AudioChannelSet (*input)();
};

void PrintTo (const BusCase& row, std::ostream* os) { *os << row.wrapper; }

class BusesByWrapper : public ::testing::TestWithParam<BusCase>
{
};

// Set before constructing the processor, so that construction sees this wrapper type.
TEST_P (BusesByWrapper, giveOneActiveInputAndOneStereoOutput)
{
    const ScopedWrapperType wrapper (GetParam().type);
    const Processor processor;

    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);

    const auto* input = processor.getBus (true, 0);
    const auto* output = processor.getBus (false, 0);

    EXPECT_EQ (input->getName(), "Input");
    EXPECT_EQ (output->getName(), "Output");
    // The expected input set comes from the row's factory and is compared with the bus's current
    // layout.
    EXPECT_EQ (input->getCurrentLayout(), GetParam().input());
    EXPECT_EQ (output->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (input->isEnabledByDefault());
    EXPECT_TRUE (output->isEnabledByDefault());
}

INSTANTIATE_TEST_SUITE_P (
    Wrappers, BusesByWrapper,
    // Eight inputs in the standalone program too: its device dialog offers no more input channels
    // than the default layout has. The VST3 plug-in's set is the one whose speaker order is its
    // channel order.
    ::testing::Values (BusCase { "standalone", juce::AudioProcessor::wrapperType_Standalone, juce::AudioChannelSet::create7point1 },
                       BusCase { "VST3", juce::AudioProcessor::wrapperType_VST3, juce::AudioChannelSet::create7point1SDDS },
                       BusCase { "undefined", juce::AudioProcessor::wrapperType_Undefined, juce::AudioChannelSet::create7point1 }));

// VST3 orders an arrangement's channels by speaker, L R C LFE Ls Rs Lc Rc for the first eight: the
// same order here means that host input k is engine input k.
TEST (Buses, putTheStringsOnCentreToRightCentreOfTheVst3InputInSpeakerOrder)
{
    using Set = juce::AudioChannelSet;
    const ScopedWrapperType wrapper (juce::AudioProcessor::wrapperType_VST3);
    const Processor processor;

    // Compares the channel types position by position, so the order itself is tested.
    EXPECT_EQ (processor.getBus (true, 0)->getCurrentLayout().getChannelTypes(),
               (juce::Array<Set::ChannelType> { Set::left, Set::right, Set::centre, Set::LFE,
                                                Set::leftSurround, Set::rightSurround,
                                                Set::leftCentre, Set::rightCentre }));
}

TEST (Buses, acceptEveryLayout)
{
    const Processor processor;
    // Builds a layout with one input bus and one output bus of the same set.
    const auto layout = [] (const juce::AudioChannelSet& set)
    {
        juce::AudioProcessor::BusesLayout result;
        result.inputBuses.add (set);
        result.outputBuses.add (set);
        return result;
    };

    // Even an empty layout with no buses at all is accepted.
    EXPECT_TRUE (processor.isBusesLayoutSupported ({}));
    EXPECT_TRUE (processor.isBusesLayoutSupported (layout (juce::AudioChannelSet::disabled())));
    EXPECT_TRUE (processor.isBusesLayoutSupported (layout (juce::AudioChannelSet::mono())));
    EXPECT_TRUE (processor.isBusesLayoutSupported (layout (juce::AudioChannelSet::create7point1())));
    EXPECT_TRUE (processor.isBusesLayoutSupported (layout (juce::AudioChannelSet::discreteChannels (16))));
}
}
