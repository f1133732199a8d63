/*
 * Flattens a dsp's control tree into a list. walkControlTree hands a RecordingUI to
 * buildUserInterface, which calls back the open, add and close methods in declaration order. Box
 * calls push and pop labels on the inherited PathBuilder, so each control's path reflects the
 * boxes around it. Every button, slider, number entry and bargraph becomes one ControlEntry
 * holding its zone pointer, while soundfiles and declare metadata are ignored.
 */
#include "ControlTree.h"


namespace
{
class RecordingUI final : public UI, public PathBuilder
{
public:
    std::vector<ControlEntry> entries;

    // A box's label stays pushed until its matching closeBox, so every control added in between
    // gets it as a path component.
    void openTabBox (const char* label) override { pushLabel (label); }
    void openHorizontalBox (const char* label) override { pushLabel (label); }
    void openVerticalBox (const char* label) override { pushLabel (label); }
    void closeBox() override { popLabel(); }

    // Buttons and check buttons carry no init or range, so they are recorded with init 0 and range
    // 0 to 1.
    void addButton (const char* label, FAUSTFLOAT* zone) override { add (label, zone, 0, 0, 1, false); }
    void addCheckButton (const char* label, FAUSTFLOAT* zone) override { add (label, zone, 0, 0, 1, false); }
    void addVerticalSlider (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT init, FAUSTFLOAT min, FAUSTFLOAT max, FAUSTFLOAT) override
    {
        add (label, zone, init, min, max, false);
    }
    void addHorizontalSlider (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT init, FAUSTFLOAT min, FAUSTFLOAT max, FAUSTFLOAT) override
    {
        add (label, zone, init, min, max, false);
    }
    void addNumEntry (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT init, FAUSTFLOAT min, FAUSTFLOAT max, FAUSTFLOAT) override
    {
        add (label, zone, init, min, max, false);
    }
    // Bargraphs take no init, so 0 is recorded and isBargraph tells them apart from sliders.
    void addHorizontalBargraph (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT min, FAUSTFLOAT max) override
    {
        add (label, zone, 0, min, max, true);
    }
    void addVerticalBargraph (const char* label, FAUSTFLOAT* zone, FAUSTFLOAT min, FAUSTFLOAT max) override
    {
        add (label, zone, 0, min, max, true);
    }
    void addSoundfile (const char*, const char*, Soundfile**) override {}
    void declare (FAUSTFLOAT*, const char*, const char*) override {}

private:
    // The path is built at the moment of the add call, from the box labels pushed so far.
    void add (const char* label, FAUSTFLOAT* zone, float init, float min, float max, bool isBargraph)
    {
        entries.push_back ({ buildPath (label), label, init, min, max, isBargraph, zone });
    }
};
}

// The entries' zone pointers come from engine, so they are only meaningful while engine lives.
std::vector<ControlEntry> walkControlTree (dsp& engine)
{
    RecordingUI recorder;
    engine.buildUserInterface (&recorder);
    return recorder.entries;
}
