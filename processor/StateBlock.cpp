#include "processor/StateBlock.h"

void loadStateBlock (JuceStateUI& state, const void* data, int sizeInBytes)
{
    // JUCE's memory stream bounds every read by the size it is given: a path without its zero
    // byte ends at the end of the data, and a value with fewer than four bytes left reads as 0.
    // Only the size needs care: Faust's reader turns it unsigned, so a negative one would let
    // the stream run far past the data.
    const auto readableSize = data != nullptr && sizeInBytes > 0 ? sizeInBytes : 0;
    state.setStateInformation (data, readableSize);
}
