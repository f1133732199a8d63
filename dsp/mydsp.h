#pragma once

#include "dsp/ControlRow.h"
#include "dsp/StringAnalysis.h"
#include "dsp/StringSetup.h"

#include <faust/dsp/dsp.h>
#include <faust/gui/MapUI.h>
#include <faust/gui/meta.h>

#include <array>

/** The signal analysis engine behind the Faust dsp interface.

    Eight inputs, two outputs. Inputs 0 and 1 are copied to outputs 0 and 1;
    string N (1 to 6) arrives on input N + 1, is low-passed, decimated and
    pitch-tracked in place (its channel comes back overwritten) and publishes
    "freq", "coherence", "Amplitude", "amp2" and "amp3" in its zones.

    Zones: every control and analysis value is a plain float member, because the
    Faust visitors take float* addresses (76 of them, see buildUserInterface).
    They are shared across threads without locks: the engine, and every other
    thread, reads and writes them through tonquil::loadZone and
    tonquil::storeZone (dsp/ZoneAccess.h).

    Calling order: construct; instanceConstants and instanceClear (or init /
    instanceInit) before the first compute; instanceResetUserInterface before
    controls are read; then compute once per block. compute allocates nothing.
*/
class mydsp : public dsp
{
public:
    /** Throws std::bad_alloc when a pitch tracker cannot be created. */
    mydsp();
    ~mydsp() override = default;
    mydsp(const mydsp&) = delete;
    mydsp& operator=(const mydsp&) = delete;

    int getNumInputs() override;
    int getNumOutputs() override;
    void buildUserInterface(UI* ui) override;
    int getSampleRate() override;
    void init(int sampleRate) override;
    void instanceInit(int sampleRate) override;
    void instanceConstants(int sampleRate) override;
    void instanceResetUserInterface() override;
    void instanceClear() override;
    /** A new engine made by the constructor; it needs its own initialisation. */
    mydsp* clone() override;
    /** Declares nothing: no MIDI, polyphony or latency metadata. */
    void metadata(Meta* m) override;

    /** Whether string stringNumber (1 to 6) has analysed a whole frame of samples heard since
        instanceConstants last emptied its tracker, the first hop of them left out: until then
        its "freq" and "coherence" may still describe what came before. That takes
        PitchTracker::refillLength decimated samples. */
    bool hasRefilled(int stringNumber) const noexcept;

    using dsp::compute;
    /** Analyses one block. A negative count is taken as 0. */
    void compute(int count, FAUSTFLOAT** inputs, FAUSTFLOAT** outputs) override;

private:
    static const std::array<tonquil::ControlRow<mydsp>, 4> globalControls;

    float pressure = 0.0f;
    float brightness = 0.0f;
    float lowVelocityCut = 0.0f;
    float bendRange = 0.0f;

    int sampleRate = 0;
    float clampedRate = 0.0f;
    float samplePeriod = 0.0f;
    float rmsPole = 0.0f;
    float rmsPoleComplement = 0.0f;

    MapUI mapUI;
    /** Index = string number − 1. */
    std::array<tonquil::StringAnalysis, tonquil::kStringCount> strings;
};
