#pragma once

namespace tonquil
{
/** Whether this processor runs eight-lane vectors in one register (AVX2).
    Decided once, when the program loads. Where it does not, eight lanes run
    as two halves of four: splitting them by hand beats the compiler's
    emulation of the wide vector. */
bool hasWideVectors() noexcept;
} // namespace tonquil
