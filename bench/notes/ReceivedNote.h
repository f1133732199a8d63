#pragma once

#include <cstdint>

namespace tonquil::bench
{
/** A note-on or note-off as the host receives it: with the block that carries it, at the block's
    end. A note-off has velocity 0, as the processor sends it. */
struct ReceivedNote
{
    int channel;
    int note;
    int velocity;
    std::int64_t arrivalFrame;

    bool startsNote() const { return velocity > 0; }
};

/** The MIDI channel the processor gives a string: 8 minus its number. */
constexpr int channelOfString (int stringNumber) { return 8 - stringNumber; }
}
