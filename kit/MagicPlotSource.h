#pragma once

namespace foleys
{

/** Base of every source that the GUI state prepares together with the processor. */
class MagicPlotSource
{
public:
    virtual ~MagicPlotSource() = default;

    /** Called on the preparing thread, never while a block runs. */
    virtual void prepareToPlay (double sampleRate, int samplesPerBlockExpected) = 0;
};

} // namespace foleys
