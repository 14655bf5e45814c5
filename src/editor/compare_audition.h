#pragma once

#include <string_view>

namespace pk {

struct EditContext;

// What the foot line says while the edit copy (B) or the preset as stored (A) plays.
inline constexpr std::string_view kPlayingEditText =
    "Playing B, the edit (F3: A, as stored)... (any key is kept)";
inline constexpr std::string_view kPlayingStoredText =
    "Playing A, the preset as stored (F1: B, the edit)... (any key is kept)";

// F3 in the preset editor: the preset as read or last saved (record 0) goes to the board
// as preset 0, selected on channel 1, and the test phrase plays, as F1 does with the edit
// copy. Neither record changes.
void PlayStoredPreset(EditContext& ctx);

}  // namespace pk
