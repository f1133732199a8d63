#include "dsp/StringLanes.h"

#include "dsp/Float4.h"

namespace tonquil
{
namespace
{
constexpr std::size_t kLanes = StringLanes::kLanes;

/** Feeds sample i of every channel, as one vector, to step; with WriteBack its
    result replaces the samples. Four samples at a time go through a transpose. */
template <bool WriteBack, typename Step>
void acrossLanes(const std::array<float*, kLanes>& channels, int count, Step step) noexcept
{
    const auto n = static_cast<std::size_t>(count);
    std::size_t i = 0;
    for (; i + kLanes <= n; i += kLanes)
    {
        std::array<Float4, kLanes> samples;
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            samples[lane] = loadFloat4(channels[lane] + i);
        transpose(samples[0], samples[1], samples[2], samples[3]);
        for (auto& sample : samples)
            sample = step(sample);
        if constexpr (WriteBack)
        {
            transpose(samples[0], samples[1], samples[2], samples[3]);
            for (std::size_t lane = 0; lane < kLanes; ++lane)
                storeFloat4(channels[lane] + i, samples[lane]);
        }
    }
    for (; i < n; ++i)
    {
        const Float4 result = step(Float4{channels[0][i], channels[1][i], channels[2][i], channels[3][i]});
        if constexpr (WriteBack)
            for (std::size_t lane = 0; lane < kLanes; ++lane)
                channels[lane][i] = result[lane];
    }
}

template <typename Scalar, typename Field>
Float4 lanesOf(const std::array<Scalar*, kLanes>& items, Field field) noexcept
{
    return Float4{items[0]->*field, items[1]->*field, items[2]->*field, items[3]->*field};
}
} // namespace

StringLanes::StringLanes(std::span<StringAnalysis* const> stringsToUse, float* const* inputs) noexcept
    : distinct(stringsToUse.size())
{
    for (std::size_t lane = 0; lane < kLanes; ++lane)
    {
        strings[lane] = stringsToUse[lane < distinct ? lane : 0];
        channels[lane] = inputs[strings[lane]->setup().inputIndex];
    }
}

void StringLanes::decimateAndTrack(int count) noexcept
{
    std::array<PitchTracker*, kLanes> trackers{};
    std::array<const float*, kLanes> decimatedSamples{};
    std::array<std::int32_t, kLanes> lengths{};
    for (std::size_t lane = 0; lane < distinct; ++lane)
    {
        trackers[lane] = &strings[lane]->tracker();
        decimatedSamples[lane] = channels[lane];
        lengths[lane] = strings[lane]->decimate(channels[lane], count);
    }
    PitchTracker::processSamplesTogether(trackers, distinct, decimatedSamples, lengths);
}

void StringLanes::lowPass(int count) noexcept
{
    std::array<FourPoleCascade<float>, kLanes> sections;
    std::array<FourPoleCascade<float>*, kLanes> lanes;
    for (std::size_t lane = 0; lane < kLanes; ++lane)
    {
        sections[lane] = strings[lane]->lowPassFilter().sections();
        lanes[lane] = &sections[lane];
    }
    using Sections = FourPoleCascade<float>;
    FourPoleCascade<Float4> cascade{lanesOf(lanes, &Sections::inputGain),    lanesOf(lanes, &Sections::stage1A1),
                                    lanesOf(lanes, &Sections::stage1A2),     lanesOf(lanes, &Sections::stage2A1),
                                    lanesOf(lanes, &Sections::stage2A2),     lanesOf(lanes, &Sections::stage1State1),
                                    lanesOf(lanes, &Sections::stage1State2), lanesOf(lanes, &Sections::stage2State1),
                                    lanesOf(lanes, &Sections::stage2State2)};

    acrossLanes<true>(channels, count, [&cascade](Float4 x) { return cascade.tick(x); });

    for (std::size_t lane = 0; lane < kLanes; ++lane)
    {
        sections[lane].stage1State1 = cascade.stage1State1[lane];
        sections[lane].stage1State2 = cascade.stage1State2[lane];
        sections[lane].stage2State1 = cascade.stage2State1[lane];
        sections[lane].stage2State2 = cascade.stage2State2[lane];
        strings[lane]->lowPassFilter().keepState(sections[lane]);
    }
}

void StringLanes::follow(int count) noexcept
{
    std::array<EnvelopeFollowers<float>*, kLanes> lanes;
    for (std::size_t lane = 0; lane < kLanes; ++lane)
        lanes[lane] = &strings[lane]->envelope();
    using Followers = EnvelopeFollowers<float>;
    EnvelopeFollowers<Float4> followers{
        lanesOf(lanes, &Followers::amp3Power), lanesOf(lanes, &Followers::amp2Power),
        lanesOf(lanes, &Followers::rmsPower),  lanesOf(lanes, &Followers::amplitudeState),
        lanesOf(lanes, &Followers::amp3Pole),  lanesOf(lanes, &Followers::amp2Pole),
        lanesOf(lanes, &Followers::ampPole),   lanesOf(lanes, &Followers::gainSquared),
        lanesOf(lanes, &Followers::rmsGain),   lanesOf(lanes, &Followers::rmsPole)};

    acrossLanes<false>(channels, count, [&followers](Float4 x)
    {
        followers.follow(x);
        return x;
    });

    for (std::size_t lane = 0; lane < kLanes; ++lane)
    {
        lanes[lane]->amp3Power = followers.amp3Power[lane];
        lanes[lane]->amp2Power = followers.amp2Power[lane];
        lanes[lane]->rmsPower = followers.rmsPower[lane];
        lanes[lane]->amplitudeState = followers.amplitudeState[lane];
    }
}
} // namespace tonquil
