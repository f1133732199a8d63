#include "processor/FaustPlugInAudioProcessor.h"

#include "dsp/ZoneAccess.h"
#include "dsp/mydsp.h"
#include "processor/ControlPaths.h"
#include "processor/SaturatingTruncation.h"

#include <cmath>
#include <string>

namespace
{
// Thresholds compared after widening the single-precision value to double, so that a coherence
// stored as the float 0.78 (slightly below the double 0.78) counts as below.
constexpr double releaseCoherence = 0.78;
constexpr double startCoherence = 0.98;
constexpr double envelopeDifference = 0.0001;
constexpr double noteOffset = 0.25;   // a note-on takes trunc (x + 0.25), not the nearest note

constexpr float fullScale = 127.0f;
constexpr float referenceFrequency = 440.0f;
constexpr float referenceNote = 69.0f;
constexpr float notesPerOctave = 12.0f;
constexpr float centsPerSemitone = 100.0f;
constexpr double wheelUnitsPerCentAtOneSemitone = 81.92;
constexpr double wheelCentre = 8192.0;
constexpr float volumeHysteresis = 2.0f;
constexpr float switchOn = 1.0f;

constexpr int volumeController = 7;
constexpr int brightnessController = 74;

constexpr juce::uint8 noteOnStatus = 0x90;
constexpr juce::uint8 controllerStatus = 0xB0;
constexpr juce::uint8 channelPressureStatus = 0xD0;
constexpr juce::uint8 pitchWheelStatus = 0xE0;

/** The frequency window (exclusive, in Hz) inside which a string may start or bend a note. */
struct StringWindow
{
    float lowest;
    float highest;
};

constexpr std::array<StringWindow, FaustPlugInAudioProcessor::numStrings> stringWindows { {
    { 245.0f, 1200.0f },   // string 1
    { 194.0f, 885.0f },
    { 145.0f, 700.0f },
    { 109.0f, 525.0f },
    { 81.0f, 400.0f },
    { 59.0f, 300.0f },     // string 6
} };

/** The smaller the level, the less a pitch-wheel move must be to be sent. */
int pitchWheelThreshold (float velocity)
{
    if (velocity <= 3.0f)
        return 150;
    if (velocity <= 10.0f)
        return 70;
    if (velocity <= 40.0f)
        return 20;
    return 10;
}

/** A note-on carries the level rounded to the nearest step (ties to even), the controllers
    carry it truncated: 63.5 gives velocity 64 and controller value 63. */
juce::uint8 noteOnVelocity (float normalisedVelocity)
{
    const auto rounded = std::nearbyint (normalisedVelocity * fullScale);
    return static_cast<juce::uint8> (juce::jlimit (0.0f, fullScale, rounded));
}

/** The paths of one string's analysis values, made once: the first prepare looks their zones up,
    and the audio thread falls back to a path only for a zone that was missing then. */
struct StringPaths
{
    explicit StringPaths (int stringNumber)
        : level (analysis (stringNumber, "Amplitude")),
          frequency (analysis (stringNumber, "freq")),
          coherence (analysis (stringNumber, "coherence")),
          envelopeSensitivity (analysis (stringNumber, "Envelope_Sensitivity")),
          amp2 (analysis (stringNumber, "amp2")),
          amp3 (analysis (stringNumber, "amp3"))
    {
    }

    static std::string analysis (int stringNumber, const char* zone)
    {
        return "/Tonquil/Inputs/In_" + std::to_string (stringNumber) + "/Analysis/" + zone;
    }

    std::string level, frequency, coherence, envelopeSensitivity, amp2, amp3;
};

const std::array<StringPaths, FaustPlugInAudioProcessor::numStrings> stringPaths {
    StringPaths (1), StringPaths (2), StringPaths (3), StringPaths (4), StringPaths (5), StringPaths (6)
};

/** The zone of that full path in the map; null when the map does not know it. */
float* findZone (MapUI& map, const std::string& path)
{
    auto& zones = map.getFullpathMap();
    const auto found = zones.find (path);
    return found != zones.end() ? found->second : nullptr;
}

/** Reads a zone whole; a path that the first prepare found no zone for is left to Faust's own
    lookup, which reports it and gives 0. */
float readZone (float* zone, MapUI& map, const std::string& path)
{
    if (zone != nullptr)
        return tonquil::loadZone (*zone);

    return map.getParamValue (path);
}

/** The MIDI channel of a string's messages, 8 minus its number, counted from 0. */
int channelIndexOf (int stringNumber) { return 7 - stringNumber; }

/** Adds a message at sample position 0, after the events already there. */
void send (juce::MidiBuffer& midi, juce::uint8 status, int channelIndex, int data1)
{
    const juce::uint8 bytes[] { static_cast<juce::uint8> (status + channelIndex),
                                static_cast<juce::uint8> (data1 & 0x7F) };
    midi.addEvent (bytes, static_cast<int> (sizeof (bytes)), 0);
}

void send (juce::MidiBuffer& midi, juce::uint8 status, int channelIndex, int data1, int data2)
{
    const juce::uint8 bytes[] { static_cast<juce::uint8> (status + channelIndex),
                                static_cast<juce::uint8> (data1 & 0x7F),
                                static_cast<juce::uint8> (data2 & 0x7F) };
    midi.addEvent (bytes, static_cast<int> (sizeof (bytes)), 0);
}
}

void FaustPlugInAudioProcessor::findConversionZones()
{
    for (size_t i = 0; i < stringPaths.size(); ++i)
    {
        const auto& paths = stringPaths[i];
        conversionZones.strings[i] = { findZone (controlMap, paths.level),
                                       findZone (controlMap, paths.frequency),
                                       findZone (controlMap, paths.coherence),
                                       findZone (controlMap, paths.envelopeSensitivity),
                                       findZone (controlMap, paths.amp2),
                                       findZone (controlMap, paths.amp3) };
    }

    conversionZones.lowVelocityCut = findZone (controlMap, controlPaths::lowVelocityCut);
    conversionZones.pressure = findZone (controlMap, controlPaths::pressure);
    conversionZones.brightness = findZone (controlMap, controlPaths::brightness);
}

void FaustPlugInAudioProcessor::convertAnalysisToMidi (juce::MidiBuffer& midiMessages)
{
    for (int stringNumber = numStrings; stringNumber >= 1; --stringNumber)
    {
        const auto i = static_cast<size_t> (stringNumber - 1);
        const auto& paths = stringPaths[i];
        const auto& zones = conversionZones.strings[i];
        const auto& window = stringWindows[i];
        const int channelIndex = channelIndexOf (stringNumber);

        const auto level = readZone (zones.level, controlMap, paths.level);
        const auto frequency = readZone (zones.frequency, controlMap, paths.frequency);
        const auto coherence = readZone (zones.coherence, controlMap, paths.coherence);
        const auto exactNote = std::log2 (frequency / referenceFrequency) * notesPerOctave + referenceNote;

        const auto sensitivity = readZone (zones.envelopeSensitivity, controlMap, paths.envelopeSensitivity);
        const auto velocity = std::min ((level * fullScale) / sensitivity, fullScale);
        stringVelocity[i] = velocity;
        const auto normalisedVelocity = velocity / fullScale;

        if (heldThroughRefill (stringNumber))
            continue;

        if (static_cast<double> (coherence) < releaseCoherence)
        {
            endNote (midiMessages, stringNumber);

            const auto amp2 = readZone (zones.amp2, controlMap, paths.amp2);
            const auto amp3 = readZone (zones.amp3, controlMap, paths.amp3);

            // Envelopes apart mean the string's level is moving: it may start the next note.
            if (static_cast<double> (std::abs (amp2 - amp3)) > envelopeDifference)
                noteArmed[i] = true;

            continue;
        }

        if (! (static_cast<double> (coherence) > startCoherence
               && window.lowest < frequency && frequency < window.highest))
            continue;

        if (noteArmed[i]
            && velocity > readZone (conversionZones.lowVelocityCut, controlMap, controlPaths::lowVelocityCut))
        {
            const auto note = truncateToInt (static_cast<double> (exactNote) + noteOffset);
            currentNote[i] = note;
            send (midiMessages, noteOnStatus, channelIndex, note, noteOnVelocity (normalisedVelocity));
            noteArmed[i] = false;
            noteReleased[i] = false;
            soundingNote[i] = note;
        }

        const auto bend = exactNote - static_cast<float> (currentNote[i]);
        bendSemitones[i] = bend;
        const auto wheel = truncateToInt (wheelUnitsPerCentAtOneSemitone / conversionBendRange
                                              * static_cast<double> (bend * centsPerSemitone)
                                          + wheelCentre);
        pitchWheelValue[i] = wheel;

        if (noteReleased[i])
            continue;

        const float lastVolume = lastVolumeSent[i];

        if (velocity > lastVolume + volumeHysteresis || lastVolume - volumeHysteresis > velocity)
        {
            const auto value = truncateToInt (velocity);
            send (midiMessages, controllerStatus, channelIndex, volumeController, value);

            if (readZone (conversionZones.pressure, controlMap, controlPaths::pressure) == switchOn)
                send (midiMessages, channelPressureStatus, channelIndex, value);

            if (readZone (conversionZones.brightness, controlMap, controlPaths::brightness) == switchOn)
                send (midiMessages, controllerStatus, channelIndex, brightnessController, value);

            lastVolumeSent[i] = velocity;
        }

        const auto threshold = pitchWheelThreshold (velocity);
        const std::int32_t lastWheel = lastPitchWheelSent[i];

        if (wheel > lastWheel + threshold || wheel < lastWheel - threshold)
        {
            send (midiMessages, pitchWheelStatus, channelIndex, wheel, wheel >> 7);
            lastPitchWheelSent[i] = wheel;
        }
    }
}

void FaustPlugInAudioProcessor::endNote (juce::MidiBuffer& midiMessages, int stringNumber)
{
    const auto i = static_cast<size_t> (stringNumber - 1);

    if (noteReleased[i])
        return;

    send (midiMessages, noteOnStatus, channelIndexOf (stringNumber), soundingNote[i], 0);
    noteReleased[i] = true;
    awaitingRefill[i] = false;
}

void FaustPlugInAudioProcessor::holdSoundingNotesThroughRefill()
{
    for (size_t i = 0; i < awaitingRefill.size(); ++i)
        awaitingRefill[i] = ! noteReleased[i];
}

bool FaustPlugInAudioProcessor::heldThroughRefill (int stringNumber)
{
    auto& awaiting = awaitingRefill[static_cast<size_t> (stringNumber - 1)];
    awaiting = awaiting && ! engine->hasRefilled (stringNumber);
    return awaiting;
}

void FaustPlugInAudioProcessor::endSoundingNotes (juce::MidiBuffer& midiMessages)
{
    for (int stringNumber = numStrings; stringNumber >= 1; --stringNumber)
    {
        endNote (midiMessages, stringNumber);

        // Disarmed, a string that rang through the bypass starts no note once it is lifted; an
        // attack heard after the lift, a new pluck's or one still under way, arms it again.
        noteArmed[static_cast<size_t> (stringNumber - 1)] = false;
    }
}
