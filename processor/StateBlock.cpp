#include "processor/StateBlock.h"

void loadStateBlock (JuceStateUI& state, const void* data, int sizeInBytes)
{
    // Faust's reader takes the size as unsigned, so a negative one would run far past the data.
    const auto readableSize = data != nullptr && sizeInBytes > 0 ? sizeInBytes : 0;
    state.setStateInformation (data, readableSize);
}
