/*
 * Records a Faust buildUserInterface walk as a list of Events in call order. Each widget call adds
 * its kind, label and parameters as text, with the zone pointer, and sliders and number entries
 * also keep their init value. Box, close and soundfile calls record text only. Declarations are
 * flagged apart from widgets and keep the zone they name.
 */
#pragma once

#include <faust/gui/UI.h>

#include <sstream>
#include <string>
#include <vector>

namespace tonquil::test
{
/** Records every call of a tree walk, in order, as text plus the zone it names. */
class RecordingUI : public UI
{
public:
    // isDeclaration and isZone are never both set. For box and soundfile events, zone is null and
    // both flags are false.
    struct Event
    {
        std::string text;
        float* zone = nullptr;
        bool isDeclaration = false;
        bool isZone = false;
        // init holds the given initial value for sliders and number entries. It is 0 for buttons,
        // check buttons and bargraphs.
        float init = 0.0f;
    };

    void openTabBox(const char* label) override { add("open tab " + std::string(label)); }
    void openHorizontalBox(const char* label) override { add("open horizontal " + std::string(label)); }
    void openVerticalBox(const char* label) override { add("open vertical " + std::string(label)); }
    void closeBox() override { add("close"); }
    void addButton(const char* label, float* zone) override { addZone("button " + std::string(label), zone, 0.0f); }
    void addCheckButton(const char* label, float* zone) override
    {
        addZone("checkbutton " + std::string(label), zone, 0.0f);
    }
    void addVerticalSlider(const char* label, float* zone, float init, float min, float max, float step) override
    {
        addZone(describe("vslider", label, {init, min, max, step}), zone, init);
    }
    void addHorizontalSlider(const char* label, float* zone, float init, float min, float max, float step) override
    {
        addZone(describe("hslider", label, {init, min, max, step}), zone, init);
    }
    void addNumEntry(const char* label, float* zone, float init, float min, float max, float step) override
    {
        addZone(describe("nentry", label, {init, min, max, step}), zone, init);
    }
    void addHorizontalBargraph(const char* label, float* zone, float min, float max) override
    {
        // Bargraphs have no initial value, so only min and max go into the text.
        addZone(describe("hbargraph", label, {min, max}), zone, 0.0f);
    }
    void addVerticalBargraph(const char* label, float* zone, float min, float max) override
    {
        addZone(describe("vbargraph", label, {min, max}), zone, 0.0f);
    }
    void addSoundfile(const char* label, const char*, Soundfile**) override { add("soundfile " + std::string(label)); }
    void declare(float* zone, const char* key, const char* value) override
    {
        Event event;
        event.text = "declare " + std::string(key) + "=" + value;
        event.zone = zone;
        event.isDeclaration = true;
        events.push_back(event);
    }

    std::vector<Event> events;

private:
    // The numbers use the stream's default formatting, which rounds to six significant digits.
    static std::string describe(const char* kind, const char* label, std::initializer_list<float> numbers)
    {
        std::ostringstream text;
        text << kind << " " << label;
        for (const float number : numbers)
            text << " " << number;
        return text.str();
    }

    // Only the text is set. The zone stays null and both flags stay false.
    void add(const std::string& text) { events.push_back({text}); }

    void addZone(const std::string& text, float* zone, float init)
    {
        Event event;
        event.text = text;
        event.zone = zone;
        event.isZone = true;
        event.init = init;
        events.push_back(event);
    }
};
} // namespace tonquil::test
