#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "platform/keys.h"

#include "ui/menu_control.h"
#include "ui/typed_search.h"

namespace pk {

struct UiContext;

// Shows items 1 to menu.count of the list (code page 437 texts, printed as they are) in a
// framed list below a title box (the title is UTF-8), lets the user choose and puts the
// screen back from buffer 1.
MenuOutcome PopupMenu(UiContext& ctx, const MenuList& items, std::string_view title,
                      const MenuControl& menu);

// Keys a list acts on itself while it stays open (beyond moving and choosing): `act` gets
// the key and the highlighted item number and gives the item to highlight afterwards. It
// may change the item texts and must leave the screen as it found it; the list then shows
// the items again.
struct MenuOwnKeys {
  std::span<const Key> keys;
  std::function<int(Key key, int item)> act;
  // Set, the list finds by typing: a typed character (blank to "~") that is not one of
  // `keys` moves the highlight as TypedSearch does, over the names this gives for items
  // 0 to count - 1, and rings the bell when no name fits. Digits that choose by number
  // keep doing so.
  TypedSearch::NameOf findByName;
  // The item highlighted when the list opens.
  int firstItem = 1;
  // Asked after each of the keys: true closes the list with the item act gave as the
  // choice (the caller knows from its act which key it was).
  std::function<bool()> closes;
};

// PopupMenu with keys of the list's own.
MenuOutcome PopupMenu(UiContext& ctx, const MenuList& items, std::string_view title,
                      const MenuControl& menu, const MenuOwnKeys& own);

}  // namespace pk
