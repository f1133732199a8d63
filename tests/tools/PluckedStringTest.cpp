/*
 * Checks the guitar synthesis. A PluckedString plucked at each string's open, seventh and highest
 * fret, at three sample rates, must measure within five cents of the fret's note. Damping must
 * silence a ringing string. PluckedGuitar must write one string only to its own channel and leave
 * channels 0 and 1 untouched.
 */
#include "tools/synth/PluckedGuitar.h"
#include "tools/synth/PluckedString.h"
#include "tools/synth/StandardTuning.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <vector>

namespace
{
using namespace tonquil::synth;

// Period by the first clear peak of the normalised autocorrelation, refined by
// a parabola: independent of how the string makes its sound.
double measuredFrequency (const std::vector<float>& signal, double sampleRate)
{
    // The lags cover periods down to 60 Hz, for example 800 samples at 48 kHz. The summed length
    // leaves room for the largest lag.
    const auto maxLag = static_cast<std::size_t> (sampleRate / 60.0);
    const auto length = signal.size() - maxLag;
    // Two extra entries let the check of best + 1 read inside the vector when best reaches maxLag.
    // The inner bound of length - 2 keeps i + lag within the signal for lag maxLag + 1.
    std::vector<double> correlation (maxLag + 2, 0.0);

    for (std::size_t lag = 0; lag < correlation.size(); ++lag)
    {
        double sum = 0.0, energyA = 0.0, energyB = 0.0;

        for (std::size_t i = 0; i < length - 2; ++i)
        {
            sum += signal[i] * signal[i + lag];
            energyA += signal[i] * signal[i];
            energyB += signal[i + lag] * signal[i + lag];
        }

        // Normalised by both windows' energy, so lag 0 gives 1 and values compare across lags.
        correlation[lag] = sum / std::sqrt (energyA * energyB);
    }

    std::size_t lag = 1;

    // Skips the positive lobe around lag 0, which is not a period, up to the first value that is
    // not positive.
    while (lag < maxLag && correlation[lag] > 0.0)
        ++lag;

    const auto firstCandidate = lag;
    std::size_t highest = lag;

    for (; lag <= maxLag; ++lag)
        if (correlation[lag] > correlation[highest])
            highest = lag;

    // Multiples of the period correlate almost as well as the period itself.
    auto best = firstCandidate;

    // Walks from the first candidate to the first local peak reaching 90 % of the highest. For
    // example, with peaks of 0.97 at lag 100 and 0.98 at lag 200, it picks 100, the fundamental.
    while (! (correlation[best] >= 0.9 * correlation[highest] && correlation[best] >= correlation[best - 1]
              && correlation[best] >= correlation[best + 1]))
        ++best;

    const auto a = correlation[best - 1], b = correlation[best], c = correlation[best + 1];
    // The vertex of the parabola through the three points. For example, a = 0.8, b = 1 and c = 0.9
    // give 0.5 * (-0.1) / (-0.3), about 0.167, so the period is best + 0.167 samples.
    const auto offset = 0.5 * (a - c) / (a - 2.0 * b + c);
    return sampleRate / (static_cast<double> (best) + offset);
}

double centsBetween (double frequency, double reference)
{
    // For example, 442 Hz against 440 Hz is about 7.85 cents.
    return 1200.0 * std::log2 (frequency / reference);
}

struct TuningCase
{
    double sampleRate;
    int stringNumber;
    int fret;
};

void PrintTo (const TuningCase& row, std::ostream* out)
{
    *out << "string " << row.stringNumber << " fret " << row.fret << " at " << row.sampleRate << " Hz";
}

class PluckedStringTuning : public ::testing::TestWithParam<TuningCase>
{
};

TEST_P (PluckedStringTuning, soundsTheNoteOfItsStringAndFretWithinFiveCents)
{
    const auto [sampleRate, stringNumber, fret] = GetParam();
    const auto frequency = noteFrequency (noteAtFret (stringNumber, fret));

    PluckedString string (sampleRate, 70.0, 7u);
    string.pluck (frequency, 0.5f);

    // A quarter second: 11025 samples at 44.1 kHz, of which the autocorrelation sums the first
    // 11025 - 735.
    std::vector<float> signal (static_cast<std::size_t> (0.25 * sampleRate));
    for (auto& sample : signal)
        sample = string.nextSample();

    EXPECT_NEAR (centsBetween (measuredFrequency (signal, sampleRate), frequency), 0.0, 5.0);
}

std::vector<TuningCase> everyStringOpenAndAtTheHighestFret()
{
    std::vector<TuningCase> cases;

    // Nine cases per string: three rates times three frets.
    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
        for (int s = 1; s <= kNumStrings; ++s)
            for (const auto fret : { 0, 7, kHighestFret })
                cases.push_back ({ rate, s, fret });

    return cases;
}

INSTANTIATE_TEST_SUITE_P (Guitar, PluckedStringTuning, ::testing::ValuesIn (everyStringOpenAndAtTheHighestFret()));

TEST (PluckedString, dampingSilencesTheStringWithinAFewHundredthsOfASecond)
{
    constexpr double rate = 48000.0;
    PluckedString string (rate, 70.0, 3u);
    string.pluck (110.0, 0.5f);

    // 4800 samples is 0.1 s at 48 kHz of free ringing before damping.
    for (int i = 0; i < 4800; ++i)
        string.nextSample();

    string.damp();
    auto peakAfter = 0.0f;

    for (int i = 0; i < 9600; ++i)
    {
        const auto sample = std::abs (string.nextSample());
        // The first 0.1 s after damp is skipped, and the peak of the next 0.1 s must stay under
        // 1e-3.
        if (i >= 4800)
            peakAfter = std::max (peakAfter, sample);
    }

    EXPECT_LT (peakAfter, 1.0e-3f);
}

TEST (PluckedGuitar, writesEachStringToItsOwnChannelAndLeavesThePassThroughPairAlone)
{
    constexpr int frames = 2048;
    // One pluck on string 3 lasting the whole render, with a noise level of 0, so the other
    // strings' channels get exact zeros.
    PluckedGuitar guitar (48000.0, { { 3, noteAtFret (3, 0), 0, frames, 0.5f } }, 0.0f, 1u);

    // Filled with 7 so any write shows, and channels 0 and 1 must still hold 7 afterwards.
    std::vector<std::vector<float>> channels (PluckedGuitar::kNumChannels, std::vector<float> (frames, 7.0f));
    std::vector<float*> pointers;
    for (auto& channel : channels)
        pointers.push_back (channel.data());

    guitar.render (pointers.data(), PluckedGuitar::kNumChannels, frames);

    auto energyOf = [&] (int channel)
    {
        double energy = 0.0;
        for (const auto sample : channels[static_cast<std::size_t> (channel)])
            energy += sample * sample;
        return energy;
    };

    EXPECT_EQ (channels[0], std::vector<float> (frames, 7.0f));
    EXPECT_EQ (channels[1], std::vector<float> (frames, 7.0f));
    EXPECT_GT (energyOf (PluckedGuitar::channelOfString (3)), 1.0);

    for (const auto silent : { 1, 2, 4, 5, 6 })
        EXPECT_EQ (energyOf (PluckedGuitar::channelOfString (silent)), 0.0) << "string " << silent;

    // position advances by the frames rendered.
    EXPECT_EQ (guitar.position(), frames);
}
}
