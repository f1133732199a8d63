/*
 * Runs the strings' low-pass and envelope followers eight lanes at a time, one vector per sample,
 * in two groups of four lanes. acrossLanes transposes each group's channels four samples at a
 * time. The constructor maps lanes to strings through kGroupStrings, and a group's lanes past its
 * listed strings repeat the group's first string. Each lane-wide stage gathers every lane's
 * coefficients and state into one vector struct, runs acrossLanes over the block and scatters the
 * state back to each string. Decimation and tracking go string by string and visit only the listed
 * strings.
 */
#include "dsp/StringLanes.h"

#include "dsp/Float8Halves.h"

namespace tonquil
{
namespace
{
constexpr std::size_t kLanes = StringLanes::kLanes;
constexpr std::size_t kGroups = StringLanes::kGroups;
constexpr std::size_t kLanesPerGroup = StringLanes::kLanesPerGroup;
constexpr std::size_t kStringsPerGroup = StringLanes::kStringsPerGroup;
constexpr std::size_t kStep = 4; // samples per transpose

// The strings of each group, in the order the followers visit them.
constexpr std::array<std::array<int, kStringsPerGroup>, kGroups> kGroupStrings{{{5, 3, 1}, {6, 4, 2}}};

using Channels = std::array<float*, kLanes>;
using Strings = std::array<StringAnalysis*, kLanes>;

/** Feeds sample i of every channel, as one vector, to step; with WriteBack
    its result replaces the samples. afterRead(group, first, n) runs once
    samples first … first + n − 1 of the group are read. Four samples at a
    time go through a transpose per group. */
template <bool WriteBack, typename Step, typename AfterRead>
[[gnu::always_inline]] inline void acrossLanes(const Channels& channels, int count, Step step, AfterRead afterRead) noexcept
{
    const auto n = static_cast<std::size_t>(count);
    std::size_t i = 0;
    // Whole steps of four samples come first, then a scalar tail: a count of 10 gives steps at 0
    // and 4 and single samples 8 and 9.
    for (; i + kStep <= n; i += kStep)
    {
        std::array<std::array<Float4, kStep>, kGroups> rows;
        for (std::size_t group = 0; group < kGroups; ++group)
        {
            auto& groupRows = rows[group];
            for (std::size_t lane = 0; lane < kLanesPerGroup; ++lane)
                groupRows[lane] = loadVector<Float4>(channels[group * kLanesPerGroup + lane] + i);
            // Called once the group's four rows are loaded, before anything is stored.
            afterRead(group, i, kStep);
            // Turns four channels × four samples into four samples × four channels, so row s holds
            // sample s of every lane in the group.
            transpose(groupRows[0], groupRows[1], groupRows[2], groupRows[3]);
        }
        for (std::size_t sample = 0; sample < kStep; ++sample)
        {
            // Lanes 0–3 come from group 0 and lanes 4–7 from group 1.
            const Float8 result = step(join(rows[0][sample], rows[1][sample]));
            if constexpr (WriteBack)
            {
                rows[0][sample] = lowHalf(result);
                rows[1][sample] = highHalf(result);
            }
        }
        if constexpr (WriteBack)
            for (std::size_t group = 0; group < kGroups; ++group)
            {
                auto& groupRows = rows[group];
                // The inverse transpose restores one row per channel before storing.
                transpose(groupRows[0], groupRows[1], groupRows[2], groupRows[3]);
                for (std::size_t lane = 0; lane < kLanesPerGroup; ++lane)
                    storeVector(channels[group * kLanesPerGroup + lane] + i, groupRows[lane]);
            }
    }
    for (; i < n; ++i)
    {
        // The tail builds the same lane order from scalar loads, without transposes.
        const Float4 first{channels[0][i], channels[1][i], channels[2][i], channels[3][i]};
        afterRead(0, i, 1);
        const Float4 second{channels[4][i], channels[5][i], channels[6][i], channels[7][i]};
        afterRead(1, i, 1);
        const Float8 result = step(join(first, second));
        if constexpr (WriteBack)
            for (std::size_t lane = 0; lane < kLanes; ++lane)
                channels[lane][i] = result[lane];
    }
}

/** Copies field of every lane's item into that lane of all. Written through a reference rather
    than returned: a returned eight-lane vector is something clang refuses in the build without AVX. */
template <typename Scalar, typename Field>
[[gnu::always_inline]] inline void gatherLanes(Float8& all, const std::array<Scalar*, kLanes>& items, Field field) noexcept
{
    for (std::size_t lane = 0; lane < kLanes; ++lane)
        all[lane] = items[lane]->*field;
}

// The per-sample stages are built a second time for processors with AVX2, where eight lanes fit
// one register; the choice is made when the program loads. They are file-local functions
// because clang links a cloned member function only within its own file.
[[gnu::target_clones("avx2", "default")]] void lowPassLanes(const Strings& strings, const Channels& channels, int count) noexcept
{
    // Per-lane copies of each filter's coefficients and state; the vector cascade is filled from
    // them through pointers to members.
    std::array<FourPoleCascade<float>, kLanes> sections;
    std::array<FourPoleCascade<float>*, kLanes> lanes;
    for (std::size_t lane = 0; lane < kLanes; ++lane)
    {
        sections[lane] = strings[lane]->lowPassFilter().sections();
        lanes[lane] = &sections[lane];
    }
    using Sections = FourPoleCascade<float>;
    FourPoleCascade<Float8> cascade{};
    gatherLanes(cascade.inputGain, lanes, &Sections::inputGain);
    gatherLanes(cascade.stage1A1, lanes, &Sections::stage1A1);
    gatherLanes(cascade.stage1A2, lanes, &Sections::stage1A2);
    gatherLanes(cascade.stage2A1, lanes, &Sections::stage2A1);
    gatherLanes(cascade.stage2A2, lanes, &Sections::stage2A2);
    gatherLanes(cascade.stage1State1, lanes, &Sections::stage1State1);
    gatherLanes(cascade.stage1State2, lanes, &Sections::stage1State2);
    gatherLanes(cascade.stage2State1, lanes, &Sections::stage2State1);
    gatherLanes(cascade.stage2State2, lanes, &Sections::stage2State2);

    acrossLanes<true>(
        channels, count, [&cascade](Float8 x) __attribute__((always_inline)) { return cascade.tick(x); },
        [](std::size_t, std::size_t, std::size_t) __attribute__((always_inline)) {});

    // Only the four state fields are scattered back; the copies keep the coefficients they were
    // read with.
    for (std::size_t lane = 0; lane < kLanes; ++lane)
    {
        sections[lane].stage1State1 = cascade.stage1State1[lane];
        sections[lane].stage1State2 = cascade.stage1State2[lane];
        sections[lane].stage2State1 = cascade.stage2State1[lane];
        sections[lane].stage2State2 = cascade.stage2State2[lane];
        // A padding lane runs the same input from the same state as the string it repeats, so its
        // stores and write-back repeat that string's values.
        strings[lane]->lowPassFilter().keepState(sections[lane]);
    }
}

[[gnu::target_clones("avx2", "default")]] void followLanes(const Strings& strings, const Channels& channels, int count,
                                                             float* const* inputs, float* const* outputs) noexcept
{
    std::array<EnvelopeFollowers<float>*, kLanes> lanes;
    for (std::size_t lane = 0; lane < kLanes; ++lane)
        lanes[lane] = &strings[lane]->envelope();
    using Followers = EnvelopeFollowers<float>;
    // Poles and gains are gathered too, so each lane follows with the values its own string's
    // prepareFollowers set.
    EnvelopeFollowers<Float8> followers;
    gatherLanes(followers.amp3Power, lanes, &Followers::amp3Power);
    gatherLanes(followers.amp2Power, lanes, &Followers::amp2Power);
    gatherLanes(followers.rmsPower, lanes, &Followers::rmsPower);
    gatherLanes(followers.amplitudeState, lanes, &Followers::amplitudeState);
    gatherLanes(followers.amp3Pole, lanes, &Followers::amp3Pole);
    gatherLanes(followers.amp2Pole, lanes, &Followers::amp2Pole);
    gatherLanes(followers.ampPole, lanes, &Followers::ampPole);
    gatherLanes(followers.gainSquared, lanes, &Followers::gainSquared);
    gatherLanes(followers.rmsGain, lanes, &Followers::rmsGain);
    gatherLanes(followers.rmsPole, lanes, &Followers::rmsPole);

    acrossLanes<false>(
        channels, count,
        [&followers](Float8 x) __attribute__((always_inline))
        {
            // The followers only read the samples, so acrossLanes runs without write-back.
            followers.follow(x);
            return x;
        },
        [inputs, outputs](std::size_t group, std::size_t first, std::size_t n) __attribute__((always_inline))
        {
            // Copies group g's input to its output over exactly the samples just read from g's
            // channels, so the copy keeps pace with the reads.
            for (std::size_t i = first; i < first + n; ++i)
                outputs[group][i] = inputs[group][i];
        });

    for (std::size_t lane = 0; lane < kLanes; ++lane)
    {
        // Only the four state fields return; the poles and gains are recomputed by each block's
        // prepareFollowers.
        lanes[lane]->amp3Power = followers.amp3Power[lane];
        lanes[lane]->amp2Power = followers.amp2Power[lane];
        lanes[lane]->rmsPower = followers.rmsPower[lane];
        lanes[lane]->amplitudeState = followers.amplitudeState[lane];
    }
}
} // namespace

StringLanes::StringLanes(std::array<StringAnalysis, kStringCount>& allStrings, float* const* inputs) noexcept
{
    for (std::size_t lane = 0; lane < kLanes; ++lane)
    {
        const auto& group = kGroupStrings[lane / kLanesPerGroup];
        const std::size_t member = lane % kLanesPerGroup;
        // Strings are numbered from 1. A lane past the group's listed strings reuses the first
        // one, string 5 in the first group, and reads that string's input.
        StringAnalysis* string = &allStrings[static_cast<std::size_t>(group[member < kStringsPerGroup ? member : 0] - 1)];
        strings[lane] = string;
        channels[lane] = inputs[string->setup().inputIndex];
    }
}


void StringLanes::lowPass(int count) noexcept
{
    lowPassLanes(strings, channels, count);
}

void StringLanes::decimateAndTrack(int count) noexcept
{
    // Filled in visiting order: strings 5, 3, 1, then 6, 4, 2.
    std::array<PitchTracker*, kStringCount> trackers{};
    std::array<const float*, kStringCount> decimatedSamples{};
    std::array<std::int32_t, kStringCount> lengths{};
    std::size_t string = 0;
    for (std::size_t group = 0; group < kGroups; ++group)
        for (std::size_t member = 0; member < kStringsPerGroup; ++member, ++string)
        {
            const std::size_t lane = group * kLanesPerGroup + member;
            trackers[string] = &strings[lane]->tracker();
            // The pointer is only read by processSamplesTogether, after decimate below has left
            // the decimated samples at the channel start.
            decimatedSamples[string] = channels[lane];
            lengths[string] = strings[lane]->decimate(channels[lane], count);
        }
    // All trackers are fed in one call; publishPitch is not called here.
    PitchTracker::processSamplesTogether(trackers, decimatedSamples, lengths);
}


void StringLanes::follow(int count, float* const* inputs, float* const* outputs) noexcept
{
    followLanes(strings, channels, count, inputs, outputs);
}
} // namespace tonquil
