#pragma once

#include <array>
#include <string>

#include "editor/editor_state.h"
#include "platform/keys.h"
#include "preset/preset_codec.h"
#include "ui/foot_line.h"

namespace pk {

struct EditContext;
struct BankSession;

// The librarian keys of the "Available Presets" list: F5 copies the highlighted preset,
// F6 pastes the copy over it, F3 lists where it differs from the copy, Alt-Up and
// Alt-Down move it, F4 exports it as a .syx file.
inline constexpr std::array kPresetListKeys = {key::kF5,    key::kF6,      key::kF3,
                                               key::kAltUp, key::kAltDown, key::kF4};

// Acts on one of those keys for the preset at `position` of the open bank. Every change
// goes into the working copy and its list entry, and is offered with "Save File As" when
// the bank is closed. Gives the position to highlight afterwards.
int ServePresetListKey(EditContext& ctx, BankSession& session, Key pressed, int position);

// Keeps the dump for F6 to paste, into this bank or another, and says so on the foot line
// ("Copied: 12. Piano from XR.PBK").
void CopyPreset(EditorState& editor, FootLine& foot, const DumpBytes& dump,
                const std::string& bankName);

}  // namespace pk
