/*
 * Gives each of the processor's 18 display-text members its own readout component type, wraps each
 * in a layout item type, and pairs every item's factory with an element name. Since
 * ReadoutComponent is a template on the member pointer, each text yields a distinct class, and
 * ReadoutComponentItem adds a static componentItemFactory that builds the item from a builder and
 * a layout node. The builder setup walks readoutElements and registers each factory under its
 * name, so a node named "MidiNote3" becomes an item drawing midiNoteText3. Entries run through the
 * amp, MIDI note and semitones families, each from string 6 down to 1.
 */
#pragma once

#include "editor/ReadoutComponent.h"
#include "editor/ReadoutComponentItem.h"

#include <array>

// The 18 readout families: level, MIDI note and semitones of strings 6 down to 1.
using Amp6Component = ReadoutComponent<&FaustPlugInAudioProcessor::ampText6>;
using Amp5Component = ReadoutComponent<&FaustPlugInAudioProcessor::ampText5>;
using Amp4Component = ReadoutComponent<&FaustPlugInAudioProcessor::ampText4>;
using Amp3Component = ReadoutComponent<&FaustPlugInAudioProcessor::ampText3>;
using Amp2Component = ReadoutComponent<&FaustPlugInAudioProcessor::ampText2>;
using Amp1Component = ReadoutComponent<&FaustPlugInAudioProcessor::ampText1>;
using MidiNote6Component = ReadoutComponent<&FaustPlugInAudioProcessor::midiNoteText6>;
using MidiNote5Component = ReadoutComponent<&FaustPlugInAudioProcessor::midiNoteText5>;
using MidiNote4Component = ReadoutComponent<&FaustPlugInAudioProcessor::midiNoteText4>;
using MidiNote3Component = ReadoutComponent<&FaustPlugInAudioProcessor::midiNoteText3>;
using MidiNote2Component = ReadoutComponent<&FaustPlugInAudioProcessor::midiNoteText2>;
using MidiNote1Component = ReadoutComponent<&FaustPlugInAudioProcessor::midiNoteText1>;
using Semitones6Component = ReadoutComponent<&FaustPlugInAudioProcessor::semitonesText6>;
using Semitones5Component = ReadoutComponent<&FaustPlugInAudioProcessor::semitonesText5>;
using Semitones4Component = ReadoutComponent<&FaustPlugInAudioProcessor::semitonesText4>;
using Semitones3Component = ReadoutComponent<&FaustPlugInAudioProcessor::semitonesText3>;
using Semitones2Component = ReadoutComponent<&FaustPlugInAudioProcessor::semitonesText2>;
using Semitones1Component = ReadoutComponent<&FaustPlugInAudioProcessor::semitonesText1>;

using Amp6ComponentItem = ReadoutComponentItem<Amp6Component>;
using Amp5ComponentItem = ReadoutComponentItem<Amp5Component>;
using Amp4ComponentItem = ReadoutComponentItem<Amp4Component>;
using Amp3ComponentItem = ReadoutComponentItem<Amp3Component>;
using Amp2ComponentItem = ReadoutComponentItem<Amp2Component>;
using Amp1ComponentItem = ReadoutComponentItem<Amp1Component>;
using MidiNote6ComponentItem = ReadoutComponentItem<MidiNote6Component>;
using MidiNote5ComponentItem = ReadoutComponentItem<MidiNote5Component>;
using MidiNote4ComponentItem = ReadoutComponentItem<MidiNote4Component>;
using MidiNote3ComponentItem = ReadoutComponentItem<MidiNote3Component>;
using MidiNote2ComponentItem = ReadoutComponentItem<MidiNote2Component>;
using MidiNote1ComponentItem = ReadoutComponentItem<MidiNote1Component>;
using Semitones6ComponentItem = ReadoutComponentItem<Semitones6Component>;
using Semitones5ComponentItem = ReadoutComponentItem<Semitones5Component>;
using Semitones4ComponentItem = ReadoutComponentItem<Semitones4Component>;
using Semitones3ComponentItem = ReadoutComponentItem<Semitones3Component>;
using Semitones2ComponentItem = ReadoutComponentItem<Semitones2Component>;
using Semitones1ComponentItem = ReadoutComponentItem<Semitones1Component>;

/** A layout element name and the factory of the readout family it stands for. */
struct ReadoutElement
{
    // The element name a layout node uses to ask for this readout. It must name the same family
    // and string number as the factory beside it, or the node shows another string's text. A
    // string literal keeps the array a constant expression.
    const char* name;
    // The static componentItemFactory of one readout item type. It carries no state, and it builds
    // a fresh item, with its own repaint timer, for every node of that name.
    foleys::MagicGUIBuilder::Factory factory;
};

/** Every readout element of the layout, in the order the builder registers them. */
inline constexpr std::array<ReadoutElement, 18> readoutElements { {
    { "Amp6", Amp6ComponentItem::componentItemFactory },
    { "Amp5", Amp5ComponentItem::componentItemFactory },
    { "Amp4", Amp4ComponentItem::componentItemFactory },
    { "Amp3", Amp3ComponentItem::componentItemFactory },
    { "Amp2", Amp2ComponentItem::componentItemFactory },
    { "Amp1", Amp1ComponentItem::componentItemFactory },
    { "MidiNote6", MidiNote6ComponentItem::componentItemFactory },
    { "MidiNote5", MidiNote5ComponentItem::componentItemFactory },
    { "MidiNote4", MidiNote4ComponentItem::componentItemFactory },
    { "MidiNote3", MidiNote3ComponentItem::componentItemFactory },
    { "MidiNote2", MidiNote2ComponentItem::componentItemFactory },
    { "MidiNote1", MidiNote1ComponentItem::componentItemFactory },
    { "Semitones6", Semitones6ComponentItem::componentItemFactory },
    { "Semitones5", Semitones5ComponentItem::componentItemFactory },
    { "Semitones4", Semitones4ComponentItem::componentItemFactory },
    { "Semitones3", Semitones3ComponentItem::componentItemFactory },
    { "Semitones2", Semitones2ComponentItem::componentItemFactory },
    { "Semitones1", Semitones1ComponentItem::componentItemFactory },
} };
