#pragma once

#include <span>

#include "platform/keys.h"

namespace pk {

struct UiContext;

// What a key does in a menu.
enum class MenuResult {
  Digit = 1,
  Enter = 2,
  Up = 3,
  Down = 4,
  PgUp = 5,
  PgDn = 6,
  Home = 7,
  End = 8,
  Own = 9,  // one of the list's own keys (see the ownKeys of ReadMenuKey)
  Esc = 99,
};

// Waits for a key a menu acts on and returns what it does. The program-wide keys (F1,
// F2, Shift-F2, F8, F9) are served here and the wait goes on. key receives the key acted
// on. With a digitLimit n of 1 to 19, the typed characters "1" to character 48 + n choose
// by number.
MenuResult ReadMenuKey(UiContext& ctx, Key& key, int digitLimit);
// The same, and the keys of ownKeys give Own (before any other meaning they may have), as
// do typed characters (blank to "~") when `typed` is set, but for the digits that choose.
MenuResult ReadMenuKey(UiContext& ctx, Key& key, int digitLimit, std::span<const Key> ownKeys,
                       bool typed = false);

// Shows a highlight move and pauses 1/28 s, so that a held key moves at a readable pace.
void PauseAfterMove(UiContext& ctx);

}  // namespace pk
