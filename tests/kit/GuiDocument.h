#pragma once

#include "kit/MagicGUIState.h"

#include <string_view>

/** Hands the state a layout document the way the processor hands it the embedded one: as
    bytes and their count. */
inline void setDocument (foleys::MagicGUIState& state, std::string_view text)
{
    state.setGuiValueTree (text.data(), static_cast<int> (text.size()));
}
