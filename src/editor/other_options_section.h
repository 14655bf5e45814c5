#pragma once

#include "platform/keys.h"

namespace pk {

struct EditContext;

// Alt-O: the options column becomes a selector of its three entries, starting at the
// first. Returns with key set to the key that left the section (no key for an Esc).
void OtherOptionsSection(EditContext& ctx, Key& key);

// Draws the options column with that entry selected, or none for -1.
void DrawOptionsColumn(EditContext& ctx, int selected);

}  // namespace pk
