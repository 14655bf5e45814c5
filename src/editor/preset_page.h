#pragma once

#include <string>
#include <string_view>

#include "platform/keys.h"

namespace pk {

struct EditContext;
struct BankSession;

// The main preset page, drawn from the edit copy (record 1) inside the bank's frame window,
// with the preset's name (shown in 12 characters) on the frame's top line.
void DrawPresetPage(EditContext& ctx, std::string_view name);

// The history and sound design keys on the main page and in its sections: after an undo,
// redo, mutation or morph the page is drawn again from the edit copy. True when the key
// was one of them.
bool ServePageHistoryKey(EditContext& ctx, Key pressed);

// The page loop of the open bank: sections, auditions, other presets and the list. The name
// follows the preset shown. Returns when session.position has become 0 (Esc on the list).
void EditPresets(EditContext& ctx, BankSession& session, std::string& name);

}  // namespace pk
