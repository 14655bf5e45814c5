#pragma once

#include <string_view>

#include "ui/colours.h"
#include "ui/menu_state.h"
#include "ui/rect.h"

namespace pk {

struct Context;

// Shows items 1 to menu.count of the list (code page 437 texts, printed as they are) in a
// framed list below a title box (the title is UTF-8), lets the user choose and puts the
// screen back from buffer 1. On return menu.choice holds the item number, 0 for Esc;
// menu.right (and menu.bottom for up to 8 items) are computed, and menu.fg / menu.bg
// hold the colours used (offset added, monochrome rule applied).
void PopupMenu(Context& ctx, const MenuList& items, std::string_view title, MenuControl& menu);

// Runs PopupMenu on a bank's preset list with that list's own control record, the first
// item at `topLeft`; returns the choice.
int PresetListMenu(Context& ctx, const MenuList& presets, MenuControl& menu, std::string_view title,
                   int count, ColourPair colours, Point topLeft, int numberKeys);

}  // namespace pk
