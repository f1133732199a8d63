#include "dsp/StringLanes.h"

#include "dsp/Float4.h"

namespace tonquil
{
namespace
{
constexpr std::size_t kLanes = StringLanes::kLanes;
constexpr std::size_t kGroups = StringLanes::kGroups;
constexpr std::size_t kStringsPerGroup = StringLanes::kStringsPerGroup;

// The strings of each group, in the order the followers visit them.
constexpr std::array<std::array<int, kStringsPerGroup>, kGroups> kGroupStrings{{{5, 3, 1}, {6, 4, 2}}};

using Channels = std::array<std::array<float*, kLanes>, kGroups>;

/** Feeds sample i of every channel of a group, as one vector, to
    step(group, samples); with WriteBack its result replaces the samples.
    afterRead(group, first, n) runs once samples first … first + n − 1 of the
    group are read. Four samples at a time go through a transpose, and the
    two groups alternate sample by sample, so that their chains overlap. */
template <bool WriteBack, typename Step, typename AfterRead>
void acrossLanes(const Channels& channels, int count, Step step, AfterRead afterRead) noexcept
{
    const auto n = static_cast<std::size_t>(count);
    std::size_t i = 0;
    for (; i + kLanes <= n; i += kLanes)
    {
        std::array<std::array<Float4, kLanes>, kGroups> samples;
        for (std::size_t group = 0; group < kGroups; ++group)
        {
            auto& rows = samples[group];
            for (std::size_t lane = 0; lane < kLanes; ++lane)
                rows[lane] = loadFloat4(channels[group][lane] + i);
            afterRead(group, i, kLanes);
            transpose(rows[0], rows[1], rows[2], rows[3]);
        }
        for (std::size_t sample = 0; sample < kLanes; ++sample)
            for (std::size_t group = 0; group < kGroups; ++group)
                samples[group][sample] = step(group, samples[group][sample]);
        if constexpr (WriteBack)
            for (std::size_t group = 0; group < kGroups; ++group)
            {
                auto& rows = samples[group];
                transpose(rows[0], rows[1], rows[2], rows[3]);
                for (std::size_t lane = 0; lane < kLanes; ++lane)
                    storeFloat4(channels[group][lane] + i, rows[lane]);
            }
    }
    for (; i < n; ++i)
    {
        std::array<Float4, kGroups> samples;
        for (std::size_t group = 0; group < kGroups; ++group)
        {
            const auto& lanes = channels[group];
            samples[group] = Float4{lanes[0][i], lanes[1][i], lanes[2][i], lanes[3][i]};
            afterRead(group, i, 1);
        }
        for (std::size_t group = 0; group < kGroups; ++group)
        {
            const Float4 result = step(group, samples[group]);
            if constexpr (WriteBack)
                for (std::size_t lane = 0; lane < kLanes; ++lane)
                    channels[group][lane][i] = result[lane];
        }
    }
}

template <typename Scalar, typename Field>
Float4 lanesOf(const std::array<Scalar*, kLanes>& items, Field field) noexcept
{
    return Float4{items[0]->*field, items[1]->*field, items[2]->*field, items[3]->*field};
}

FourPoleCascade<Float4> cascadeOf(const std::array<StringAnalysis*, kLanes>& strings,
                                  std::array<FourPoleCascade<float>, kLanes>& sections) noexcept
{
    std::array<FourPoleCascade<float>*, kLanes> lanes;
    for (std::size_t lane = 0; lane < kLanes; ++lane)
    {
        sections[lane] = strings[lane]->lowPassFilter().sections();
        lanes[lane] = &sections[lane];
    }
    using Sections = FourPoleCascade<float>;
    return {lanesOf(lanes, &Sections::inputGain),    lanesOf(lanes, &Sections::stage1A1),
            lanesOf(lanes, &Sections::stage1A2),     lanesOf(lanes, &Sections::stage2A1),
            lanesOf(lanes, &Sections::stage2A2),     lanesOf(lanes, &Sections::stage1State1),
            lanesOf(lanes, &Sections::stage1State2), lanesOf(lanes, &Sections::stage2State1),
            lanesOf(lanes, &Sections::stage2State2)};
}

void keepCascade(const std::array<StringAnalysis*, kLanes>& strings, std::array<FourPoleCascade<float>, kLanes>& sections,
                 const FourPoleCascade<Float4>& cascade) noexcept
{
    for (std::size_t lane = 0; lane < kLanes; ++lane)
    {
        sections[lane].stage1State1 = cascade.stage1State1[lane];
        sections[lane].stage1State2 = cascade.stage1State2[lane];
        sections[lane].stage2State1 = cascade.stage2State1[lane];
        sections[lane].stage2State2 = cascade.stage2State2[lane];
        strings[lane]->lowPassFilter().keepState(sections[lane]);
    }
}

EnvelopeFollowers<Float4> followersOf(const std::array<StringAnalysis*, kLanes>& strings) noexcept
{
    std::array<EnvelopeFollowers<float>*, kLanes> lanes;
    for (std::size_t lane = 0; lane < kLanes; ++lane)
        lanes[lane] = &strings[lane]->envelope();
    using Followers = EnvelopeFollowers<float>;
    return {lanesOf(lanes, &Followers::amp3Power), lanesOf(lanes, &Followers::amp2Power),
            lanesOf(lanes, &Followers::rmsPower),  lanesOf(lanes, &Followers::amplitudeState),
            lanesOf(lanes, &Followers::amp3Pole),  lanesOf(lanes, &Followers::amp2Pole),
            lanesOf(lanes, &Followers::ampPole),   lanesOf(lanes, &Followers::gainSquared),
            lanesOf(lanes, &Followers::rmsGain),   lanesOf(lanes, &Followers::rmsPole)};
}

void keepFollowers(const std::array<StringAnalysis*, kLanes>& strings, const EnvelopeFollowers<Float4>& followers) noexcept
{
    for (std::size_t lane = 0; lane < kLanes; ++lane)
    {
        auto& own = strings[lane]->envelope();
        own.amp3Power = followers.amp3Power[lane];
        own.amp2Power = followers.amp2Power[lane];
        own.rmsPower = followers.rmsPower[lane];
        own.amplitudeState = followers.amplitudeState[lane];
    }
}
} // namespace

StringLanes::StringLanes(std::array<StringAnalysis, kStringCount>& allStrings, float* const* inputs) noexcept
{
    for (std::size_t group = 0; group < kGroups; ++group)
        for (std::size_t lane = 0; lane < kLanes; ++lane)
        {
            const int number = kGroupStrings[group][lane < kStringsPerGroup ? lane : 0];
            StringAnalysis* string = &allStrings[static_cast<std::size_t>(number - 1)];
            strings[group][lane] = string;
            channels[group][lane] = inputs[string->setup().inputIndex];
        }
}

void StringLanes::lowPass(int count) noexcept
{
    std::array<std::array<FourPoleCascade<float>, kLanes>, kGroups> sections;
    std::array<FourPoleCascade<Float4>, kGroups> cascades{cascadeOf(strings[0], sections[0]),
                                                         cascadeOf(strings[1], sections[1])};

    acrossLanes<true>(
        channels, count, [&cascades](std::size_t group, Float4 x) { return cascades[group].tick(x); },
        [](std::size_t, std::size_t, std::size_t) {});

    for (std::size_t group = 0; group < kGroups; ++group)
        keepCascade(strings[group], sections[group], cascades[group]);
}

void StringLanes::decimateAndTrack(int count) noexcept
{
    for (std::size_t group = 0; group < kGroups; ++group)
    {
        std::array<PitchTracker*, kLanes> trackers{};
        std::array<const float*, kLanes> decimatedSamples{};
        std::array<std::int32_t, kLanes> lengths{};
        for (std::size_t lane = 0; lane < kStringsPerGroup; ++lane)
        {
            trackers[lane] = &strings[group][lane]->tracker();
            decimatedSamples[lane] = channels[group][lane];
            lengths[lane] = strings[group][lane]->decimate(channels[group][lane], count);
        }
        PitchTracker::processSamplesTogether(trackers, kStringsPerGroup, decimatedSamples, lengths);
    }
}

void StringLanes::follow(int count, float* const* inputs, float* const* outputs) noexcept
{
    std::array<EnvelopeFollowers<Float4>, kGroups> followers{followersOf(strings[0]), followersOf(strings[1])};

    acrossLanes<false>(
        channels, count,
        [&followers](std::size_t group, Float4 x)
        {
            followers[group].follow(x);
            return x;
        },
        [inputs, outputs](std::size_t group, std::size_t first, std::size_t n)
        {
            for (std::size_t i = first; i < first + n; ++i)
                outputs[group][i] = inputs[group][i];
        });

    for (std::size_t group = 0; group < kGroups; ++group)
        keepFollowers(strings[group], followers[group]);
}
} // namespace tonquil
