#pragma once

#include "platform/keys.h"
#include "ui/number_field.h"

namespace pk {

struct EditContext;

// Alt-O: the options column becomes a selector of its three entries, starting at the
// first. Returns Out with key set to the key that left the section, or Esc when an Esc
// left it.
FieldExit OtherOptionsSection(EditContext& ctx, Key& key);

// Draws the options column with that entry selected, or none for -1.
void DrawOptionsColumn(EditContext& ctx, int selected);

}  // namespace pk
