/*
 * Tests OfflineRenderer against RecordingProcessor, which logs each prepare, release and block
 * length, the channel count, and the first sample of channel 2. It answers every block with one
 * note-on. The tests check the 8-in, 2-out layout, the splitting of a take into blocks, frame
 * stamps on outgoing messages and host-chosen block lengths. They also check re-preparing after
 * unheard frames and ProgressReport's output.
 */
#include "tests/support/StandInProcessor.h"
#include "tools/render/OfflineRenderer.h"
#include "tools/render/ProgressReport.h"
#include "tools/render/RenderError.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
using tonquil::render::OfflineRenderer;
using tonquil::render::ProgressReport;

// Records what the renderer asks of it and answers every block with one note-on
// whose note is the block's index, at the block's last sample.
class RecordingProcessor final : public tonquil::test::StandInProcessor<juce::AudioProcessor>
{
public:
    // Declares stereo in and out. Passing false makes isBusesLayoutSupported refuse every layout,
    // which the renderer must report.
    explicit RecordingProcessor (bool acceptsEveryLayout = true)
        : StandInProcessor (BusesProperties()
                              .withInput ("Input", juce::AudioChannelSet::stereo())
                              .withOutput ("Output", juce::AudioChannelSet::stereo())),
          acceptsAll (acceptsEveryLayout)
    {
    }

    const juce::String getName() const override { return "recording"; }
    void prepareToPlay (double rate, int block) override
    {
        preparedRate = rate;
        preparedBlock = block;
        // Stores how many blocks ran before this prepare, so a later prepare shows where in the
        // take it happened.
        preparedBeforeBlock.push_back (static_cast<int> (blockLengths.size()));
    }
    void releaseResources() override { ++releases; }

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        blockLengths.push_back (buffer.getNumSamples());
        channelsSeen = buffer.getNumChannels();
        // The run callbacks write each block's source start into channel 2 at sample 0, so this
        // records which source frames reached the processor.
        firstSamples.push_back (buffer.getSample (2, 0));
        // Once any block arrives carrying MIDI, the flag stays false.
        midiWasEmpty = midiWasEmpty && midi.isEmpty();
        // The note number is the block index masked to 0 to 127, placed at the last sample. The
        // renderer's frame for it is then block start plus length minus 1.
        midi.addEvent (juce::MidiMessage::noteOn (1, static_cast<int> (blockLengths.size() - 1) & 0x7F, (juce::uint8) 100),
                       buffer.getNumSamples() - 1);
    }

    bool isBusesLayoutSupported (const BusesLayout&) const override { return acceptsAll; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }

    const bool acceptsAll;
    double preparedRate = 0.0;
    int preparedBlock = 0;
    int channelsSeen = 0;
    bool midiWasEmpty = true;
    std::vector<int> blockLengths;
    std::vector<float> firstSamples;
    /** For each prepare, how many blocks came before it. */
    std::vector<int> preparedBeforeBlock;
    int releases = 0;
};

TEST (OfflineRenderer, preparesThePluginLayoutAtTheTakesRateAndBlockSize)
{
    RecordingProcessor processor;
    OfflineRenderer renderer (processor, 96000.0, 333);

    // The renderer sets eight inputs even though the processor declares stereo.
    EXPECT_EQ (processor.getTotalNumInputChannels(), 8);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.preparedRate, 96000.0);
    EXPECT_EQ (processor.preparedBlock, 333);
    EXPECT_EQ (processor.getSampleRate(), 96000.0);
}

TEST (OfflineRenderer, reportsAProcessorThatRefusesThePluginLayout)
{
    RecordingProcessor processor (false);
    EXPECT_THROW (OfflineRenderer (processor, 48000.0, 256), tonquil::render::RenderError);
}

TEST (OfflineRenderer, runsConsecutiveBlocksAndStampsMessagesWithTheirFrameInTheTake)
{
    RecordingProcessor processor;
    OfflineRenderer renderer (processor, 48000.0, 256);

    std::vector<std::int64_t> sourceStarts, positions, progress;
    std::vector<int> notes;

    renderer.run (
        1000,
        [&] (juce::AudioBuffer<float>& block, std::int64_t start)
        {
            sourceStarts.push_back (start);
            block.clear();
            block.setSample (2, 0, static_cast<float> (start));
        },
        [&] (const juce::MidiMessage& message, std::int64_t frame)
        {
            notes.push_back (message.getNoteNumber());
            positions.push_back (frame);
        },
        [&] (std::int64_t done) { progress.push_back (done); });

    // 1000 frames in blocks of 256 make three full blocks (768 frames) and a last block of 232.
    EXPECT_EQ (processor.blockLengths, (std::vector<int> { 256, 256, 256, 232 }));
    EXPECT_EQ (processor.channelsSeen, 8);
    EXPECT_TRUE (processor.midiWasEmpty) << "every block starts with an empty MIDI buffer";
    EXPECT_EQ (sourceStarts, (std::vector<std::int64_t> { 0, 256, 512, 768 }));
    EXPECT_EQ (processor.firstSamples, (std::vector<float> { 0.0f, 256.0f, 512.0f, 768.0f }));
    EXPECT_EQ (notes, (std::vector<int> { 0, 1, 2, 3 }));
    // For example, 0 + 255 = 255 and 768 + 232 - 1 = 999.
    EXPECT_EQ (positions, (std::vector<std::int64_t> { 255, 511, 767, 999 }));
    // Progress is the running total of frames done after each block.
    EXPECT_EQ (progress, (std::vector<std::int64_t> { 256, 512, 768, 1000 }));
}

TEST (OfflineRenderer, playsTheBlockLengthsAHostChoosesWithinThePreparedSize)
{
    RecordingProcessor processor;
    // Short blocks first, then more than was prepared, then none at all: the renderer keeps each
    // length between one frame and the prepared size.
    OfflineRenderer renderer (processor, 48000.0, 256,
                              [] (std::int64_t start) { return start < 300 ? 100 : start < 800 ? 1000 : 0; });
    std::vector<std::int64_t> sourceStarts;

    renderer.run (
        815, [&] (juce::AudioBuffer<float>& block, std::int64_t start) { sourceStarts.push_back (start); block.clear(); },
        [] (const juce::MidiMessage&, std::int64_t) {});

    EXPECT_EQ (processor.preparedBlock, 256);
    // Starts 0, 100 and 200 ask for 100 frames. Starts 300 and 556 ask for 1000, which is cut to
    // 256. From 812 the answer is 0, which becomes 1, three times up to 815.
    EXPECT_EQ (processor.blockLengths, (std::vector<int> { 100, 100, 100, 256, 256, 1, 1, 1 }));
    EXPECT_EQ (sourceStarts, (std::vector<std::int64_t> { 0, 100, 200, 300, 556, 812, 813, 814 }));
}

TEST (OfflineRenderer, preparesAgainAtTheFirstBlockFromEachReactivationAfterFramesItDoesNotHear)
{
    RecordingProcessor processor;
    OfflineRenderer renderer (processor, 48000.0, 256, {}, { 600, 100 });
    std::vector<std::int64_t> sourceStarts, positions;

    renderer.run (
        1500, [&] (juce::AudioBuffer<float>& block, std::int64_t start) { sourceStarts.push_back (start); block.clear(); },
        [&] (const juce::MidiMessage&, std::int64_t frame) { positions.push_back (frame); });

    // The blocks from 768 and from 1380 are the first at or after 600 and 1200: the 100 frames
    // from there go by unheard before the processor is prepared again.
    EXPECT_EQ (sourceStarts, (std::vector<std::int64_t> { 0, 256, 512, 768, 868, 1124, 1380, 1480 }));
    // Starts 768 and 1380 are each read for 100 unheard frames without a processBlock call, so
    // only six lengths appear. The last heard block runs from 1480 to 1500.
    EXPECT_EQ (processor.blockLengths, (std::vector<int> { 256, 256, 256, 256, 256, 20 }));
    // After the first prepare, the processor is prepared again before block 3 (from 868) and
    // before block 5 (from 1480).
    EXPECT_EQ (processor.preparedBeforeBlock, (std::vector<int> { 0, 3, 5 }));
    EXPECT_EQ (processor.releases, 2);
    EXPECT_EQ (processor.preparedBlock, 256);
    // For example, 868 + 255 = 1123 and 1480 + 20 - 1 = 1499.
    EXPECT_EQ (positions, (std::vector<std::int64_t> { 255, 511, 767, 1123, 1379, 1499 }));
}

TEST (ProgressReport, staysQuietForShortTakes)
{
    std::ostringstream out;
    // A ten-second take, updated halfway and finished, must write nothing.
    ProgressReport report (out, 44100 * 10, 44100.0);
    report.update (44100 * 5);
    report.finish();

    EXPECT_TRUE (out.str().empty());
}

TEST (ProgressReport, rewritesOneLineWithTheGrowingPercentageForLongTakes)
{
    std::ostringstream out;
    constexpr std::int64_t total = 48000 * 60;
    ProgressReport report (out, total, 48000.0);

    report.update (total / 4);
    report.update (total / 4 + 1); // still 25 %: nothing new
    report.update (total);
    report.finish();

    // Each new percentage returns to the line start with a carriage return, and finish adds the
    // closing newline.
    EXPECT_EQ (out.str(), "\rrendering: 25%\rrendering: 100%\n");
}
}
