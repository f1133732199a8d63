// A block that the host bypasses passes its audio and incoming MIDI through untouched and ends
// every note that sounds, so that none hangs while the converter is off; the strings start afresh
// once the bypass is lifted. The bypassed block's analysis is the played blocks' (see the block
// processing tests); here the zones are set by hand, as the analysis would find the strings.

#include "tests/processor/ConversionHarness.h"

namespace
{
constexpr int string1 = 1;
constexpr int string5 = 5;
constexpr int string6 = 6;
constexpr float loud = 100.0f;
constexpr int blockFrames = 64;

/** One bypassed block whose every channel holds its own number; checks that the audio leaves as
    it came and returns the block's MIDI. */
template <typename SampleType>
MidiEvents playBypassed (FaustPlugInAudioProcessor& processor, juce::MidiBuffer midi = {})
{
    juce::AudioBuffer<SampleType> block (processor.getTotalNumInputChannels(), blockFrames);

    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        juce::FloatVectorOperations::fill (block.getWritePointer (channel), static_cast<SampleType> (channel + 1), blockFrames);

    processor.processBlockBypassed (block, midi);

    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        for (int frame = 0; frame < blockFrames; ++frame)
            EXPECT_EQ (block.getSample (channel, frame), static_cast<SampleType> (channel + 1)) << "channel " << channel << ", frame " << frame;

    return eventsOf (midi);
}

template <typename SampleType>
class BypassedBlock : public ::testing::Test
{
protected:
    BypassedBlock()
    {
        harness.playAll (string1, { moving(), coherent (440.0f, loud) });
        harness.playAll (string6, { moving(), coherent (110.0f, loud) });
        harness.play (string5, moving());
    }

    ConversionHarness harness;
};

using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (BypassedBlock, SampleTypes);

TYPED_TEST (BypassedBlock, endsEverySoundingNoteAfterTheIncomingEventsOnceAndPassesTheAudio)
{
    const auto incoming = controller (16, 1, 64);
    juce::MidiBuffer midi;
    midi.addEvent (incoming.bytes.data(), static_cast<int> (incoming.bytes.size()), 0);

    EXPECT_EQ (playBypassed<TypeParam> (this->harness.processor, midi),
               (MidiEvents { incoming, noteEnd (midiChannelOfString (string6), 45), noteEnd (midiChannelOfString (string1), 69) }));
    EXPECT_EQ (playBypassed<TypeParam> (this->harness.processor), MidiEvents {});
}

// The sounding strings ring on and string 5, armed by a pluck before the bypass, turns coherent:
// none of them starts a note or ends the one already ended until a new pluck arms it.
TYPED_TEST (BypassedBlock, leavesEveryStringToStartAfreshWithItsNextPluck)
{
    playBypassed<TypeParam> (this->harness.processor);
    // The bypassed block analysed its own test audio; the strings go on from where they were.
    this->harness.setEvery (undecided());

    EXPECT_EQ (this->harness.play (string5, coherent (147.0f, loud)), MidiEvents {});
    EXPECT_EQ (this->harness.play (string1, coherent (440.0f, loud)), MidiEvents {});
    EXPECT_EQ (this->harness.play (string6, still()), MidiEvents {});

    this->harness.play (string1, moving());
    const auto pluck = this->harness.play (string1, coherent (440.0f, loud));
    ASSERT_FALSE (pluck.empty());
    EXPECT_EQ (pluck.front(), noteOn (midiChannelOfString (string1), 69, 100));
}
}
