#pragma once

#include <JuceHeader.h>

#include <cstdint>

/** The formats of the per-string readouts. Each makes a new text from one value. */

/** The note number in decimal: "-" for a negative value, no "+", no grouping. */
juce::String makeNoteText (std::int32_t note);

/** The velocity truncated toward zero, written like a note text.

    A velocity that is not a number (silence on a string whose envelope sensitivity is 0) shows
    as "0", the level of that silence. Values beyond the 32-bit range, which only a nonsensical
    sensitivity from a loaded state can produce, show as the nearest 32-bit limit.
*/
juce::String makeLevelText (float velocity);

/** The deviation in fixed notation with one decimal, full stop as separator whatever the
    user's locale; a negative value that rounds to zero keeps its sign ("-0.0"). */
juce::String makeSemitonesText (float semitones);
