#pragma once

#include <array>

#include "platform/keys.h"

namespace pk {

struct EditContext;
struct BankSession;

// The librarian keys of the "Available Presets" list: F5 copies the highlighted preset,
// F6 pastes the copy over it, Alt-Up and Alt-Down move it, F4 exports it as a .syx file.
inline constexpr std::array kPresetListKeys = {key::kF5, key::kF6, key::kAltUp, key::kAltDown,
                                               key::kF4};

// Acts on one of those keys for the preset at `position` of the open bank. Every change
// goes into the working copy and its list entry, and is offered with "Save File As" when
// the bank is closed. Gives the position to highlight afterwards.
int ServePresetListKey(EditContext& ctx, BankSession& session, Key pressed, int position);

}  // namespace pk
