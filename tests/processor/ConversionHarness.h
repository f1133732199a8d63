#pragma once

#include "processor/FaustPlugInAudioProcessor.h"
#include "tests/support/AnalysisPath.h"
#include "tests/support/MidiBytes.h"
#include "tests/support/ProcessorZone.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

/** What the engine leaves in one string's zones after a block, set by hand instead. */
struct StringAnalysis
{
    float level = 0.0f;
    float frequency = 0.0f;
    float coherence = 0.0f;
    float amp2 = 0.0f;
    float amp3 = 0.0f;
    /** 127 makes the velocity equal to the level, so rows can name velocities directly. */
    float sensitivity = 127.0f;
};

/** A low-coherence block whose envelopes are apart: the string's level moves. */
inline StringAnalysis moving() { return { 0.0f, 0.0f, 0.5f, 0.2f, 0.1f }; }

/** A low-coherence block whose envelopes agree. */
inline StringAnalysis still() { return { 0.0f, 0.0f, 0.5f, 0.1f, 0.1f }; }

/** A coherent pitch estimate; with the default sensitivity the level is the velocity. */
inline StringAnalysis coherent (float frequency, float velocity) { return { velocity, frequency, 0.99f, 0.1f, 0.1f }; }

/** Coherence between the release and start thresholds: neither branch. */
inline StringAnalysis undecided() { return { 50.0f, 440.0f, 0.9f, 0.2f, 0.1f }; }

using tonquil::test::analysisPath;

inline const std::string lowVelocityCutPath { "/Tonquil/Low_Velocity_Cut" };
inline const std::string pressurePath { "/Tonquil/Pressure" };
inline const std::string brightnessPath { "/Tonquil/Brightness" };

using ZoneSettings = std::vector<std::pair<std::string, float>>;

/** A prepared processor whose conversion is driven block by block from zones set by hand.
    Every string starts undecided, so only the strings a test sets produce messages; pressure
    and brightness start switched off to keep the expected message lists short. */
class ConversionHarness
{
public:
    ConversionHarness()
    {
        processor.prepareToPlay (48000.0, 512);

        setEvery (undecided());
        zone (pressurePath) = 0.0f;
        zone (brightnessPath) = 0.0f;
    }

    float& zone (const std::string& path) { return tonquil::test::zoneOf (processor, path); }

    void apply (const ZoneSettings& settings)
    {
        for (const auto& [path, value] : settings)
            zone (path) = value;
    }

    void set (int stringNumber, const StringAnalysis& analysis)
    {
        zone (analysisPath (stringNumber, "Amplitude")) = analysis.level;
        zone (analysisPath (stringNumber, "freq")) = analysis.frequency;
        zone (analysisPath (stringNumber, "coherence")) = analysis.coherence;
        zone (analysisPath (stringNumber, "amp2")) = analysis.amp2;
        zone (analysisPath (stringNumber, "amp3")) = analysis.amp3;
        zone (analysisPath (stringNumber, "Envelope_Sensitivity")) = analysis.sensitivity;
    }

    void setEvery (const StringAnalysis& analysis)
    {
        for (int s = 1; s <= FaustPlugInAudioProcessor::numStrings; ++s)
            set (s, analysis);
    }

    /** One block's conversion; the events already in the buffer stay first at their position. */
    MidiEvents convert (juce::MidiBuffer midi = {})
    {
        processor.convertAnalysisToMidi (midi);
        return eventsOf (midi);
    }

    MidiEvents play (int stringNumber, const StringAnalysis& analysis)
    {
        set (stringNumber, analysis);
        return convert();
    }

    void playAll (int stringNumber, const std::vector<StringAnalysis>& blocks)
    {
        for (const auto& block : blocks)
            play (stringNumber, block);
    }

    FaustPlugInAudioProcessor processor;
};
