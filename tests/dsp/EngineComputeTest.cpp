/*
 * Tests the engine's compute pass through EngineHarness. Each test feeds generated signals (sines,
 * harmonic tones, glides, noise, constants) into the string channels, runs blocks, then reads the
 * published frequency, coherence and level controls, or the input buffers the engine rewrote in
 * place. String n arrives on input channel n + 1, so channels 0 and 1 are the pass-through pair
 * and channels 2 to 7 carry strings 1 to 6. Several tests rebuild a stage by hand, either the
 * four-pole low-pass plus Lanczos decimation or the three level followers, and compare it bit for
 * bit. Others check timing: readings before the first period, during a glide, with odd or random
 * block lengths, and after clears and non-finite samples.
 */
#include "dsp/FourPoleLowPass.h"
#include "dsp/LanczosResampler.h"
#include "dsp/PitchTracker.h"
#include "dsp/mydsp.h"

#include "EngineHarness.h"
#include "Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <string>

using tonquil::test::analysisPath;
using tonquil::test::EngineHarness;

namespace
{
// Strings are numbered from 1, as in the harness's freq, coherence and analysisPath calls.
constexpr int kStrings = 6;

// Maps a string to its input channel: string 1 reads channel 2 and string 6 reads channel 7.
int inputOf(int string)
{
    return string + 1;
}

// The three level controls each string publishes; tests loop over all of them.
const char* const kLevels[] = {"Amplitude", "amp2", "amp3"};

/** Plays a steady tone into one string for the given number of samples, in blocks. */
void playTone(EngineHarness& harness, int string, double frequency, int sampleRate, int blockSize, int samples,
              float amplitude = 0.5f)
{
    // The first argument is a period in samples, so sampleRate / frequency: 48000 / 300 gives 160
    // samples per cycle.
    const auto tone = tonquil::test::sine(sampleRate / frequency, samples, 0, amplitude);
    // Only whole blocks are played and a shorter remainder is dropped: 12800 samples in blocks of
    // 256 play 50 blocks, while 24000 in blocks of 1000 play 24.
    for (int at = 0; at + blockSize <= samples; at += blockSize)
        harness.runBlock(blockSize,
                         [&](int channel, int i)
                         { return channel == inputOf(string) ? tone[static_cast<std::size_t>(at + i)] : 0.0f; });
}

TEST(EngineCompute, frequencyIsInfiniteAndCoherenceZeroBeforeTheFirstPeriod)
{
    EngineHarness harness;
    // One silent block of 256 frames cannot hold a period, so every string must still show
    // infinity as its frequency and zero coherence.
    harness.runBlock(256, [](int, int) { return 0.0f; });
    for (int string = 1; string <= kStrings; ++string)
    {
        EXPECT_EQ(harness.freq(string), std::numeric_limits<float>::infinity()) << "string " << string;
        EXPECT_EQ(harness.coherence(string), 0.0f) << "string " << string;
    }
}

TEST(EngineCompute, steadyToneOnEachStringIsPublishedAtItsFrequency)
{
    // The tracker sees periods up to 52 decimated samples: the open strings'
    // notes at 44100 and 48000 Hz, and higher notes on the low strings at 96000 Hz.
    const struct
    {
        int sampleRate;
        int string;
        double frequency;
    } tones[] = {
        {44100, 6, 82.41}, {44100, 5, 110.0}, {44100, 4, 146.83}, {44100, 3, 196.0}, {44100, 2, 246.94},
        {44100, 1, 329.63}, {44100, 1, 880.0}, {48000, 6, 82.41}, {48000, 5, 110.0}, {48000, 4, 146.83},
        {48000, 3, 196.0}, {48000, 2, 246.94}, {48000, 1, 329.63}, {48000, 6, 200.0}, {96000, 6, 196.0},
        {96000, 5, 246.94}, {96000, 4, 329.63}, {96000, 3, 392.0}, {96000, 2, 246.94}, {96000, 1, 329.63},
    };
    for (const auto& tone : tones)
    {
        // A fresh harness per row keeps tracker state from carrying between rates and strings.
        EngineHarness harness(tone.sampleRate);
        playTone(harness, tone.string, tone.frequency, tone.sampleRate, 256, tone.sampleRate / 2);
        // Tolerance is 0.5 % of the note, e.g. 82.41 ± 0.41 Hz.
        EXPECT_NEAR(harness.freq(tone.string), tone.frequency, tone.frequency * 0.005)
            << "string " << tone.string << " at " << tone.sampleRate;
        EXPECT_GT(harness.coherence(tone.string), 0.95f) << "string " << tone.string << " at " << tone.sampleRate;
    }
}

TEST(EngineCompute, periodOfTenDecimatedSamplesReadsThreeOrSixHundredHertz)
{
    // At 48000 Hz strings 6 and 5 are decimated by 16, strings 4 to 1 by 8.
    for (int string = 1; string <= kStrings; ++string)
    {
        // Ten decimated samples per period: 48000 / 16 / 10 = 300 Hz on strings 6 and 5, and 48000
        // / 8 / 10 = 600 Hz on strings 4 to 1.
        const double expected = string >= 5 ? 300.0 : 600.0;
        EngineHarness harness(48000);
        playTone(harness, string, expected, 48000, 512, 24000);
        EXPECT_NEAR(harness.freq(string), expected, expected * 0.003) << "string " << string;
    }
}

TEST(EngineCompute, blockLengthThatIsNoMultipleOfTheFactorReadsTheTrueFrequency)
{
    // Blocks of 100 give 6 decimated samples that span the whole block, a
    // ratio of 6/100 rather than 1/16; the published value follows the ratio.
    for (const int blockSize : {100, 512, 1000})
    {
        EngineHarness harness(48000);
        // 288 Hz at 48000 Hz is a period of 166.67 input samples. In blocks of 100, each decimated
        // sample stands for 100 / 6 ≈ 16.67 input samples, so the period is exactly 10 decimated
        // samples, not the 10.42 a factor of 16 would give.
        playTone(harness, 6, 288.0, 48000, blockSize, 24000);
        EXPECT_NEAR(harness.freq(6), 288.0f, 288.0 * 0.005) << "blocks of " << blockSize;
    }
}

/** How a host cuts a take into blocks: leadBlocks blocks of steady, then the odd blocks, then
    steady for good. */
struct BlockPattern
{
    // Label passed to SCOPED_TRACE so a failure names its pattern.
    const char* name;
    // Number of steady-length blocks played before the odd ones.
    int leadBlocks;
    // Lengths played once each after the lead blocks; empty for fixed patterns.
    std::vector<int> odd;
    // Length of every block outside the odd list; the glide checks derive samples per block from
    // it alone.
    int steady;
};

/** Plays each string's open note for half a second, then glides up a fourth over a quarter of a
    second and holds it, in the pattern's blocks. While the note glides, every hop of decimated
    samples a string receives must bring a fresh analysis, so its published frequency never
    stands still for longer; once the tracker can have heard the held note, every block must
    publish it, with a coherence that says it is one clear tone. */
void followGlide(const BlockPattern& pattern)
{
    static constexpr int kRate = 48000;
    static constexpr int kGlideStart = kRate / 2;
    static constexpr int kGlideEnd = kGlideStart + kRate / 4;
    static constexpr int kLength = kRate;
    constexpr std::array<double, kStrings> kOpenNotes{329.63, 246.94, 196.0, 146.83, 110.0, 82.41};
    // A fourth is five semitones, so the held note is the open note × 2^(5/12) ≈ 1.335, e.g. 110
    // Hz becomes 146.83 Hz.
    constexpr double kFourthInOctaves = 5.0 / 12.0;
    using tonquil::PitchTracker;
    using tonquil::kStringSetups;

    std::vector<int> lengths(static_cast<std::size_t>(pattern.leadBlocks), pattern.steady);
    lengths.insert(lengths.end(), pattern.odd.begin(), pattern.odd.end());
    // The longest block bounds how far a published value can trail the ring, so it enters the
    // settling time.
    const int longest = std::max(pattern.steady, pattern.odd.empty() ? 0 : std::ranges::max(pattern.odd));
    // A string's ring holds only what followed a moment a frame of its decimated samples later;
    // what a block publishes lags its ring by up to a hop and the block itself.
    const auto settlingFrames = [longest](int decimation)
    { return (PitchTracker::frameSize + PitchTracker::hop) * decimation + longest; };
    const auto octavesUp = [](int frame)
    {
        // Clamping gives 0 octaves before frame 24000, a linear ramp to frame 36000, and 5/12
        // octave after; frame 30000 is halfway, at 5/24 octave.
        const int gliding = std::clamp(frame, kGlideStart, kGlideEnd) - kGlideStart;
        return kFourthInOctaves * gliding / (kGlideEnd - kGlideStart);
    };

    EngineHarness harness(kRate);
    // Phase is accumulated per string in cycles instead of being computed from frame × frequency,
    // so the changing frequency never makes the waveform jump.
    std::array<double, kStrings> phases{};
    std::array<float, kStrings> lastFreq{};
    // Counts consecutive blocks in which a string published the exact same frequency.
    std::array<int, kStrings> blocksStill{};
    std::size_t next = 0;
    for (int blockStart = 0; blockStart < kLength;)
    {
        // Once the lead and odd lengths are used up, every further block has the steady length.
        const int count = next < lengths.size() ? lengths[next++] : pattern.steady;
        harness.runBlock(count,
                         [&](int channel, int i)
                         {
                             const int string = channel - 1;
                             // Channels 0 and 1 map to strings below 1 and stay silent.
                             if (string < 1 || string > kStrings)
                                 return 0.0f;
                             const auto s = static_cast<std::size_t>(string - 1);
                             phases[s] += kOpenNotes[s] * std::exp2(octavesUp(blockStart + i)) / kRate;
                             return static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * phases[s]));
                         });

        for (int string = 1; string <= kStrings; ++string)
        {
            const auto s = static_cast<std::size_t>(string - 1);
            const int decimation = kStringSetups[s].decimation;
            const float freq = harness.freq(string);
            // Exact float comparison: any change in the published value, however small, resets the
            // count.
            blocksStill[s] = freq == lastFreq[s] ? blocksStill[s] + 1 : 0;
            lastFreq[s] = freq;

            // The check waits out the settling time after the glide starts, so the ring holds
            // gliding samples only, and it stops at the glide's end.
            const bool gliding = blockStart >= kGlideStart + settlingFrames(decimation) && blockStart < kGlideEnd;
            // The odd blocks end after at most 40 × 256 + 256 = 10496 frames, long before the
            // glide, so only the steady length matters here.
            const int samplesPerBlock = pattern.steady / decimation;
            // Ceiling of hop / samplesPerBlock: blocks of 256 at a factor of 16 give 16 samples,
            // so 1 block per hop; blocks of 100 give 6 samples, so ceil(8 / 6) = 2 blocks.
            const int blocksPerHop = (PitchTracker::hop + samplesPerBlock - 1) / samplesPerBlock;
            if (gliding)
            {
                // With one block per hop, the value must change in every block of the glide.
                ASSERT_LT(blocksStill[s], blocksPerHop) << "string " << string << ", block at " << blockStart;
            }

            if (blockStart >= kGlideEnd + settlingFrames(decimation))
            {
                const double held = kOpenNotes[s] * std::exp2(kFourthInOctaves);
                // The held note must read within 1 % and with coherence above 0.9 in every block
                // after settling.
                ASSERT_NEAR(freq, held, held * 0.01) << "string " << string << ", block at " << blockStart;
                ASSERT_GT(harness.coherence(string), 0.9f) << "string " << string << ", block at " << blockStart;
            }
        }
        blockStart += count;
    }
}

TEST(EngineCompute, everyStringFollowsAGlideWhateverLengthsTheBlocksHad)
{
    // Hosts split a cycle at a loop's end or an automation point, and some devices run 441- or
    // 1000-frame buffers: decimated lengths that are no multiple of the tracker's hop of 8.
    const BlockPattern patterns[] = {
        {"one 256 split into 200 + 56", 40, {200, 56}, 256},
        {"one 256 split into 100 + 156", 40, {100, 156}, 256},
        {"fixed 100", 0, {}, 100},
        {"fixed 441", 0, {}, 441},
        {"fixed 1000", 0, {}, 1000},
        {"fixed 96: 6 decimated samples on strings 6 and 5", 0, {}, 96},
        {"fixed 48: 6 decimated samples on strings 4 to 1", 0, {}, 48},
    };
    for (const auto& pattern : patterns)
    {
        // An ASSERT failing inside followGlide returns only from that call, so the remaining
        // patterns still run under their own trace labels.
        SCOPED_TRACE(pattern.name);
        followGlide(pattern);
    }
}

TEST(EngineCompute, steadyToneReadsWithinASemitoneInBlocksOfRandomLengths)
{
    // A host that splits its cycles unevenly sends blocks of any length. Each block's decimated
    // samples are spaced by its own length, so the frequency must come from the spacing of the
    // samples the tracker analysed, not from the latest block's. What stays is the warp of
    // unevenly spaced samples: a few percent, never a semitone.
    constexpr int kRate = 48000;
    // Readings are checked only after the first tenth of a second (4800 frames), once the tracker
    // has had time to fill.
    constexpr long kSettled = kRate / 10;
    constexpr std::array<double, kStrings> kNotes{440.0, 329.63, 261.63, 196.0, 146.83, 110.0};
    // 5 % sits below a semitone, which is 2^(1/12) − 1 ≈ 5.9 %, so a pass rules out a reading on
    // the wrong note.
    constexpr double kTolerance = 0.05;

    EngineHarness harness(kRate);
    // A fixed seed makes the random block lengths the same on every run.
    std::mt19937 random(5);
    // Lengths down to 1 frame are included, shorter than any string's decimation factor.
    std::uniform_int_distribution<int> length(1, 512);
    for (long frame = 0; frame < kRate;)
    {
        const int count = length(random);
        harness.runBlock(count,
                         [&](int channel, int i)
                         {
                             const int string = channel - 1;
                             if (string < 1 || string > kStrings)
                                 return 0.0f;
                             const double note = kNotes[static_cast<std::size_t>(string - 1)];
                             // Phase comes from the absolute frame, so the sine runs on without a
                             // break whatever the block lengths are.
                             return static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * note * (frame + i) / kRate));
                         });
        frame += count;
        if (frame < kSettled)
            continue;
        for (int string = 1; string <= kStrings; ++string)
        {
            const double note = kNotes[static_cast<std::size_t>(string - 1)];
            ASSERT_NEAR(harness.freq(string), note, note * kTolerance) << "string " << string << ", block ending at " << frame;
        }
    }
}

TEST(EngineCompute, heldPeriodKeepsItsFrequencyWhenAnalysesFindNoPeakInBlocksOfAnotherLength)
{
    // A tone far below the tracker's reach gives no peak once it fills the ring: the string keeps
    // the period it last measured, and must keep reading it as the same frequency while 31-frame
    // blocks bring samples of another spacing than the frame that period came from.
    constexpr int kRate = 48000;
    constexpr int kBlock = 31;
    EngineHarness harness(kRate);
    // A quarter second of 440 Hz first gives string 1 a measured period to hold.
    playTone(harness, 1, 440.0, kRate, 256, kRate / 4);

    // A period of 48000 / 12 = 4000 samples, i.e. 12 Hz.
    const auto low = tonquil::test::sine(kRate / 12.0, kRate / 2, 0, 0.5);
    float lastFreq = harness.freq(1);
    float lastCoherence = harness.coherence(1);
    int blocksWithoutPeak = 0;
    for (int at = 0; at + kBlock <= static_cast<int>(low.size()); at += kBlock)
    {
        harness.runBlock(kBlock, [&](int channel, int i)
                         { return channel == inputOf(1) ? low[static_cast<std::size_t>(at + i)] : 0.0f; });
        // An unchanged coherence is taken to mean the analysis found no peak; the frequency must
        // then match bit for bit, even though 31-frame blocks space the samples differently.
        if (harness.coherence(1) == lastCoherence)
        {
            ++blocksWithoutPeak;
            ASSERT_EQ(harness.freq(1), lastFreq) << "block at " << at;
        }
        lastFreq = harness.freq(1);
        lastCoherence = harness.coherence(1);
    }
    // Proves that at least one block took the no-peak branch, so the check inside the loop was
    // actually exercised.
    EXPECT_GT(blocksWithoutPeak, 0);
}

TEST(EngineCompute, passThroughChannelsAreBitExactWhateverTheStringsCarry)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> noise(-4.0f, 4.0f);

    EngineHarness harness;
    for (int block = 0; block < 8; ++block)
    {
        harness.runBlock(300,
                         [&](int channel, int i)
                         {
                             // NaN on odd indices and infinity on even ones, only on string
                             // channels and at i ≡ block (mod 37), so each block hits different
                             // positions.
                             if (channel >= 2 && i % 37 == block)
                                 return (i % 2 != 0) ? nan : inf;
                             return noise(generator);
                         });
        // memcmp compares raw bits, so even a sign-of-zero change in the pass-through channels
        // would fail.
        ASSERT_EQ(std::memcmp(harness.outputs[0].data(), harness.inputs[0].data(), 300 * sizeof(float)), 0);
        ASSERT_EQ(std::memcmp(harness.outputs[1].data(), harness.inputs[1].data(), 300 * sizeof(float)), 0);
    }
}

TEST(EngineCompute, emptyBlockWritesNoOutputButStillPublishes)
{
    EngineHarness harness;
    playTone(harness, 2, 246.94, 48000, 256, 12800);
    // Zeroing the published frequency means the reading at the end can only pass if the empty or
    // negative-count calls publish again.
    harness.set(analysisPath(2, "freq"), 0.0f);

    float out0 = 42.0f;
    float out1 = 43.0f;
    // Each output points at a single float; any write would change 42 or 43.
    float* outputs[] = {&out0, &out1};
    float in[8] = {};
    float* inputs[] = {in, in + 1, in + 2, in + 3, in + 4, in + 5, in + 6, in + 7};
    harness.engine.compute(0, inputs, outputs);
    // A negative count must be handled like zero: no output is written.
    harness.engine.compute(-3, inputs, outputs);
    EXPECT_EQ(out0, 42.0f);
    EXPECT_EQ(out1, 43.0f);
    // The tolerance of 1.5 Hz is about 0.6 % of 246.94 Hz.
    EXPECT_NEAR(harness.freq(2), 246.94f, 1.5f);
}

TEST(EngineCompute, computeWithADateGivesTheSameAsWithout)
{
    EngineHarness plain;
    EngineHarness dated;
    const auto tone = tonquil::test::harmonicTone(48000.0 / 150.0, 4096);
    for (int at = 0; at < 4096; at += 512)
    {
        const auto fill = [&](int channel, int i) { return channel >= 2 ? tone[static_cast<std::size_t>(at + i)] : 0.0f; };
        plain.runBlock(512, fill);
        // The dated harness's blocks are driven by hand below, with the same signal that plain
        // receives.
        dated.runBlock(0, fill);
        for (int channel = 0; channel < EngineHarness::kInputs; ++channel)
            dated.inputs[channel] = plain.inputs[channel];
        for (auto& output : dated.outputs)
            output.assign(512, 0.0f);
        std::array<float*, 8> in{};
        std::array<float*, 2> out{dated.outputs[0].data(), dated.outputs[1].data()};
        for (std::size_t channel = 0; channel < in.size(); ++channel)
            in[channel] = dated.inputs[channel].data();
        // Refill from the original signal: plain's string channels were overwritten in place.
        for (int channel = 2; channel < 8; ++channel)
            for (int i = 0; i < 512; ++i)
                in[static_cast<std::size_t>(channel)][i] = fill(channel, i);
        // Dates range from 0 up to 123456 × 3584 = 442466304, and every published value must still
        // equal the undated run's.
        dated.engine.compute(123456.0 * at, 512, in.data(), out.data());
    }
    for (int string = 1; string <= kStrings; ++string)
    {
        EXPECT_EQ(dated.freq(string), plain.freq(string));
        EXPECT_EQ(dated.coherence(string), plain.coherence(string));
        EXPECT_EQ(dated.value(analysisPath(string, "amp3")), plain.value(analysisPath(string, "amp3")));
    }
}

TEST(EngineCompute, stringChannelComesBackDecimatedThenLowPassed)
{
    EngineHarness harness(48000);
    const auto tone = tonquil::test::harmonicTone(48000.0 / 196.0, 512);
    // A single 512-frame block on string 3, which is decimated by 8 at 48000 Hz.
    harness.runBlock(512, [&](int channel, int i) { return channel == inputOf(3) ? tone[static_cast<std::size_t>(i)] : 0.0f; });

    tonquil::FourPoleLowPass filter;
    filter.setSampleRate(48000.0f);
    filter.setCutoffResonance(700.0f, 0.0f);
    std::vector<float> expected(tone.size());
    for (std::size_t i = 0; i < tone.size(); ++i)
        expected[i] = filter.tick(tone[i]);
    // Resampled in place from 512 to 64 samples.
    tonquil::lanczosResample(expected.data(), 512, expected.data(), 64);
    // The comparison spans all 512 floats, not only the 64 resampled ones.
    EXPECT_EQ(std::memcmp(harness.inputs[inputOf(3)].data(), expected.data(), 512 * sizeof(float)), 0);
}

TEST(EngineCompute, levelsStayZeroOnSilence)
{
    EngineHarness harness;
    // Twenty silent blocks; any offset or noise in the followers would show as a nonzero level.
    for (int block = 0; block < 20; ++block)
        harness.runBlock(256, [](int, int) { return 0.0f; });
    for (int string = 1; string <= kStrings; ++string)
        for (const char* level : kLevels)
            EXPECT_EQ(harness.value(analysisPath(string, level)), 0.0f) << level << " of string " << string;
}

TEST(EngineCompute, levelsAreNonNegativeAndFiniteOnNoise)
{
    std::mt19937 generator(3);
    std::normal_distribution<float> noise(0.0f, 0.5f);
    EngineHarness harness;
    for (int block = 0; block < 50; ++block)
    {
        // The same normal noise (σ 0.5) drives every channel, including the pass-through pair.
        harness.runBlock(128, [&](int, int) { return noise(generator); });
        for (int string = 1; string <= kStrings; ++string)
            for (const char* level : kLevels)
            {
                const float value = harness.value(analysisPath(string, level));
                // Checked after every block, not just at the end, so a transient NaN or negative
                // value is caught.
                ASSERT_TRUE(std::isfinite(value) && value >= 0.0f) << level << " of string " << string;
            }
    }
}

TEST(EngineCompute, constantInputSettlesAtTheFilterPassbandLevel)
{
    EngineHarness harness;
    // 1000 blocks of 128 frames give 128000 samples, about 2.7 s, of −0.8 on every string.
    for (int block = 0; block < 1000; ++block)
        harness.runBlock(128, [](int channel, int) { return channel >= 2 ? -0.8f : 0.0f; });
    for (int string = 1; string <= kStrings; ++string)
        for (const char* level : kLevels)
            EXPECT_NEAR(harness.value(analysisPath(string, level)), 0.4f, 1e-3f) << level << " of string " << string;
}

TEST(EngineCompute, zeroTimesMakeTheFollowersTrackEachSample)
{
    EngineHarness harness;
    // Zero time constants make both followers' poles zero, so each holds the power of the latest
    // sample alone.
    harness.set("/Tonquil/Inputs/In_4/Analysis/amp_smoothing", 0.0f);
    harness.set("/Tonquil/Inputs/In_4/Analysis/amp2_speed", 0.0f);
    harness.set("/Tonquil/Inputs/In_4/gain4", 2.0f);
    const auto tone = tonquil::test::sine(48000.0 / 150.0, 1000);
    harness.runBlock(1000, [&](int channel, int i) { return channel == inputOf(4) ? tone[static_cast<std::size_t>(i)] : 0.0f; });
    const float last = harness.inputs[inputOf(4)][999];
    // With gain 2, amp2 = sqrt(last² × 2²) = 2|last|, taken from the buffer as the engine left it.
    EXPECT_FLOAT_EQ(harness.value(analysisPath(4, "amp2")), std::sqrt((last * last) * 4.0f));
}

TEST(EngineCompute, instanceClearRestartsTheFollowersButNotTheTracker)
{
    EngineHarness harness;
    playTone(harness, 1, 329.63, 48000, 256, 12800);
    // An empty block analyses the ring as the tone left it; so will the next short one.
    harness.runBlock(0, [](int, int) { return 0.0f; });
    const float freq = harness.freq(1);

    harness.engine.instanceClear();
    harness.runBlock(1, [](int channel, int) { return channel == inputOf(1) ? 0.25f : 0.0f; });
    const float x = harness.inputs[inputOf(1)][0];
    // The pole is computed like FollowerReference::pole, with time constant 0.1 × 0.14476483.
    const float pole = std::exp(-((1.0f / 48000.0f) / (0.1f * 0.14476483f)));
    // From cleared state the power starts at zero, so one sample gives (1 − pole) × x² and amp2 is
    // its square root.
    EXPECT_FLOAT_EQ(harness.value(analysisPath(1, "amp2")), std::sqrt((1.0f - pole) * (x * x)));
    // The tracker is not cleared, and a one-frame block must leave the same frequency as before
    // the clear.
    EXPECT_EQ(harness.freq(1), freq);
}

TEST(EngineCompute, controlsTheEngineDoesNotReadChangeNothing)
{
    EngineHarness plain;
    EngineHarness changed;
    // These three controls are set to non-default values on one harness only; both runs must stay
    // bit-identical.
    changed.set("/Tonquil/Bend_Range", 2.0f);
    changed.set("/Tonquil/Inputs/In_5/Analysis/Pluck_Sensitivity", 0.1f);
    changed.set("/Tonquil/Inputs/In_5/Analysis/freq_smoothing", 0.9f);
    playTone(plain, 5, 110.0, 48000, 256, 12800);
    playTone(changed, 5, 110.0, 48000, 256, 12800);
    EXPECT_EQ(changed.freq(5), plain.freq(5));
    EXPECT_EQ(changed.value(analysisPath(5, "Amplitude")), plain.value(analysisPath(5, "Amplitude")));
}

TEST(EngineCompute, nonFiniteSampleOnAStringSparesTheOthersAndPassesOver)
{
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        EngineHarness harness;
        const auto tone = tonquil::test::sine(48000.0 / 196.0, 96000);
        // Returns a per-block fill; block is captured by value, while tone and bad are captured by
        // reference and outlive every call.
        const auto fill = [&](int block)
        {
            return [&, block](int channel, int i)
            {
                const float sample = tone[static_cast<std::size_t>(block * 256 + i)];
                // One bad sample, on string 3 only, at frame 10 of block 50.
                if (channel == inputOf(3) && block == 50 && i == 10)
                    return bad;
                return channel >= 2 ? sample : 0.0f;
            };
        };
        for (int block = 0; block <= 50; ++block)
            harness.runBlock(256, fill(block));

        // The bad block leaves the string's levels at rest and every other string untouched.
        for (const char* level : kLevels)
        {
            // After the bad block, every level of string 3 reads exactly zero.
            EXPECT_EQ(harness.value(analysisPath(3, level)), 0.0f) << level;
            EXPECT_GT(harness.value(analysisPath(2, level)), 0.1f) << level;
        }
        // The same tone reaches every string, so string 2 must still read 196 Hz.
        EXPECT_NEAR(harness.freq(2), 196.0f, 1.0f);

        // Once the sample has left the tracker, the string reads the tone again.
        for (int block = 51; block < 100; ++block)
            harness.runBlock(256, fill(block));
        EXPECT_NEAR(harness.freq(3), 196.0f, 1.0f);
        for (const char* level : kLevels)
            EXPECT_GT(harness.value(analysisPath(3, level)), 0.1f) << level;
    }
}
/** A string's filter alone, set up as the engine sets it up at 48000 Hz. */
tonquil::FourPoleLowPass filterOf(int string)
{
    tonquil::FourPoleLowPass filter;
    filter.setSampleRate(48000.0f);
    // Cutoff from the string's entry in kStringSetups, with zero resonance.
    filter.setCutoffResonance(tonquil::kStringSetups[static_cast<std::size_t>(string - 1)].cutoff, 0.0f);
    return filter;
}

/** Stage 1 of one string written out on its own: filter the block, then decimate it in place. */
void lowPassAndDecimate(tonquil::FourPoleLowPass& filter, int string, std::vector<float>& block)
{
    for (auto& sample : block)
        sample = filter.tick(sample);
    const auto decimation = static_cast<std::size_t>(tonquil::kStringSetups[static_cast<std::size_t>(string - 1)].decimation);
    // Integer division gives the output length: 100 / 16 = 6 and 7 / 8 = 0, so a 7-frame block
    // decimates to nothing.
    tonquil::lanczosResample(block.data(), block.size(), block.data(), block.size() / decimation);
}

TEST(EngineCompute, everyStringComesBackLowPassedAndDecimatedBitForBit)
{
    // Three blocks in a row carry each filter's state over; lengths that are no
    // multiple of four leave samples over after the groups of four.
    for (const int blockSize : {512, 256, 100, 7, 1027})
    {
        EngineHarness harness(48000);
        std::array<std::vector<float>, kStrings> tones;
        // Each filter is kept across the three blocks, so its state carries over the same way the
        // engine's must.
        std::array<tonquil::FourPoleLowPass, kStrings> filters;
        for (int string = 1; string <= kStrings; ++string)
        {
            // Fundamentals of 70 + 45 × string Hz: 115 Hz on string 1 up to 340 Hz on string 6,
            // each long enough for three blocks.
            tones[static_cast<std::size_t>(string - 1)] = tonquil::test::harmonicTone(48000.0 / (70.0 + 45.0 * string), 3 * blockSize);
            filters[static_cast<std::size_t>(string - 1)] = filterOf(string);
        }
        const auto toneAt = [&](int string, int at) { return tones[static_cast<std::size_t>(string - 1)][static_cast<std::size_t>(at)]; };

        for (int block = 0; block < 3; ++block)
        {
            const int start = block * blockSize;
            // For channels 2 to 7, channel − 1 is the string the channel carries.
            harness.runBlock(blockSize, [&](int channel, int i) { return channel >= 2 ? toneAt(channel - 1, start + i) : 0.0f; });
            for (int string = 1; string <= kStrings; ++string)
            {
                std::vector<float> expected(static_cast<std::size_t>(blockSize));
                for (int i = 0; i < blockSize; ++i)
                    expected[static_cast<std::size_t>(i)] = toneAt(string, start + i);
                lowPassAndDecimate(filters[static_cast<std::size_t>(string - 1)], string, expected);
                // Only the first blockSize floats are compared, the length of the expected buffer.
                EXPECT_EQ(std::memcmp(harness.inputs[inputOf(string)].data(), expected.data(), expected.size() * sizeof(float)), 0)
                    << "string " << string << ", block " << block << " of " << blockSize;
            }
        }
    }
}

TEST(EngineCompute, stringsSharingOneBufferAreFinishedOneAfterTheOther)
{
    // String 3 is analysed before string 2; with one buffer for both, string 2
    // filters and decimates what string 3 left there.
    EngineHarness harness(48000);
    const auto tone = tonquil::test::harmonicTone(48000.0 / 196.0, 256);
    std::vector<float> shared = tone;
    std::array<std::vector<float>, EngineHarness::kInputs> channels;
    std::array<float*, EngineHarness::kInputs> in{};
    for (std::size_t channel = 0; channel < channels.size(); ++channel)
    {
        channels[channel].assign(256, 0.0f);
        in[channel] = channels[channel].data();
    }
    // Both strings' input pointers alias one buffer, so the engine rewrites it twice within a
    // single call.
    in[inputOf(3)] = shared.data();
    in[inputOf(2)] = shared.data();
    harness.outputs[0].assign(256, 0.0f);
    harness.outputs[1].assign(256, 0.0f);
    std::array<float*, EngineHarness::kOutputs> out{harness.outputs[0].data(), harness.outputs[1].data()};
    // compute is called directly because the harness's runBlock would give every channel its own
    // buffer.
    harness.engine.compute(256, in.data(), out.data());

    std::vector<float> expected = tone;
    auto string3 = filterOf(3);
    auto string2 = filterOf(2);
    lowPassAndDecimate(string3, 3, expected);
    lowPassAndDecimate(string2, 2, expected);
    EXPECT_EQ(std::memcmp(shared.data(), expected.data(), expected.size() * sizeof(float)), 0);
}

/** The three followers of one string written out sample by sample, from the controls' values. */
struct FollowerReference
{
    // Smoothed power of the input times gain², before the square root that amp3 publishes.
    float amp3Power = 0.0f;
    // Same as amp3Power with its own pole; amp2 is its square root.
    float amp2Power = 0.0f;
    // Power of the ungained input, scaled by gain² through rmsGain; it feeds amplitude.
    float rmsPower = 0.0f;
    // Smoothed square root of rmsPower, compared directly with the Amplitude control.
    float amplitude = 0.0f;

    static float pole(float timeConstant)
    {
        // Time constants below 1.1920929e-07 give a zero pole, so the follower takes each new
        // input whole; otherwise the pole is exp(−T / τ) at 48000 Hz.
        return std::fabs(timeConstant) < 1.1920929e-07f ? 0.0f : std::exp(-((1.0f / 48000.0f) / timeConstant));
    }

    void follow(const std::vector<float>& channel, float gain, float amp3Speed, float amp2Speed, float smoothing)
    {
        const float rmsPole = std::exp(-(69.07755f / 48000.0f));
        const float amp3Pole = pole(amp3Speed * 0.14476483f);
        const float amp2Pole = pole(amp2Speed * 0.14476483f);
        const float ampPole = pole(smoothing);
        const float g2 = gain * gain;
        // Folds (1 − rmsPole) and gain² into one factor, in the same order the engine must use for
        // bit-exact results.
        const float rmsGain = (1.0f - rmsPole) * g2;
        for (const float x : channel)
        {
            const float p = (x * x) * g2;
            amp3Power = amp3Pole * amp3Power + (1.0f - amp3Pole) * p;
            amp2Power = amp2Pole * amp2Power + (1.0f - amp2Pole) * p;
            rmsPower = rmsPole * rmsPower + (x * x) * rmsGain;
            // rmsPower is updated first, so amplitude smooths the root of the current sample's
            // power.
            amplitude = std::sqrt(rmsPower) * (1.0f - ampPole) + ampPole * amplitude;
        }
    }
};

TEST(EngineCompute, levelsFollowEveryStringsChannelSampleBySample)
{
    EngineHarness harness(48000);
    for (int string = 1; string <= kStrings; ++string)
    {
        const std::string box = "/Tonquil/Inputs/In_" + std::to_string(string);
        // Gains run from 0.7 on string 1 up to 2.2 on string 6.
        harness.set(box + "/gain" + std::to_string(string), 0.4f + 0.3f * static_cast<float>(string));
        harness.set(analysisPath(string, "amp3_speed"), 0.04f * static_cast<float>(string));
        // String 2 gets a zero amp2 speed, which exercises the zero-pole branch.
        harness.set(analysisPath(string, "amp2_speed"), string == 2 ? 0.0f : 0.03f * static_cast<float>(string));
        // String 1 gets zero smoothing, so its Amplitude equals the root of the RMS power.
        harness.set(analysisPath(string, "amp_smoothing"), 0.005f * static_cast<float>(string - 1));
    }
    std::array<FollowerReference, kStrings> references;
    std::mt19937 generator(11);
    std::normal_distribution<float> noise(0.0f, 0.3f);

    // Sizes include a single frame and a length of 203, which is no multiple of 4; the references
    // keep their state across all of them.
    for (const int blockSize : {256, 203, 64, 1, 1024})
    {
        harness.runBlock(blockSize, [&](int, int) { return noise(generator); });
        for (int string = 1; string <= kStrings; ++string)
        {
            auto& reference = references[static_cast<std::size_t>(string - 1)];
            const std::string box = "/Tonquil/Inputs/In_" + std::to_string(string);
            // The reference follows the channel as the engine rewrote it, using the control values
            // read back from the harness.
            reference.follow(harness.inputs[inputOf(string)], harness.value(box + "/gain" + std::to_string(string)),
                             harness.value(analysisPath(string, "amp3_speed")), harness.value(analysisPath(string, "amp2_speed")),
                             harness.value(analysisPath(string, "amp_smoothing")));
            // Exact equality: the reference must repeat every float operation in the engine's
            // order.
            EXPECT_EQ(harness.value(analysisPath(string, "amp3")), std::sqrt(reference.amp3Power)) << "string " << string;
            EXPECT_EQ(harness.value(analysisPath(string, "amp2")), std::sqrt(reference.amp2Power)) << "string " << string;
            EXPECT_EQ(harness.value(analysisPath(string, "Amplitude")), reference.amplitude) << "string " << string;
        }
    }
}
} // namespace
