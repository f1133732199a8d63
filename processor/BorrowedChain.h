#pragma once

#include <faust/dsp/dsp.h>

/** Forwards every call to a chain that it does not own.

    Faust's decorators delete the chain they wrap along with themselves. Handed one of these
    instead, a decorator such as the channel adapter can be dropped while the chain it wrapped
    lives on with its owner, who must keep it alive for as long as the decorator.
*/
class BorrowedChain final : public decorator_dsp
{
public:
    explicit BorrowedChain (::dsp& chain) : decorator_dsp (&chain) {}

    // The base deletes what it points to; a borrowed chain is not ours to delete.
    ~BorrowedChain() override { fDSP = nullptr; }

    BorrowedChain (const BorrowedChain&) = delete;
    BorrowedChain& operator= (const BorrowedChain&) = delete;
};
