#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace pk {

struct UiContext;

// The keys that can end a field, numbered: the number is the key's index among them.
enum class FieldExitKey {
  Esc = 0,
  Enter = 1,
  CtrlEnter = 2,
  Tab = 3,
  ShiftTab = 4,
  Up = 5,
  Down = 6,
  PgUp = 7,
  PgDn = 8,
  CtrlG = 9,
  CtrlA = 10,
  F1 = 11,  // F1..F10: 11..20
  F10 = 20,
  ShiftF1 = 21,  // 21..30
  ShiftF10 = 30,
  CtrlF1 = 31,  // 31..40
  CtrlF10 = 40,
  AltF1 = 41,  // 41..50
  AltF10 = 50,
};

// Function key n (1 to 10) of the run that starts with first (F1, ShiftF1, CtrlF1, AltF1).
constexpr FieldExitKey FunctionExitKey(FieldExitKey first, int n) {
  return static_cast<FieldExitKey>(static_cast<int>(first) + n - 1);
}

// Which exit key `pressed` is, if it is one of those from Esc to lastExit (all of them
// when lastExit is Esc).
std::optional<FieldExitKey> ExitKeyOf(Key pressed, FieldExitKey lastExit);

// Lets the user edit text in place at (row, column); its length is the field width and
// never changes. Only characters 32-126 listed in allowed can be typed (an empty allowed
// text allows all of them). The field shows in the reverse of fieldColour
// (foreground + 16 * background) without blink. The exit keys from Esc to lastExit end
// the field (all 51 when lastExit is Esc); the result is the key that did.
// Cursor position and shape are as before on return. A viewWidth above 0 and below the
// text's length shows only that many columns, scrolled to follow the cursor.
FieldExitKey EditTextField(UiContext& ctx, std::string_view allowed, std::string& text, int row,
                           int column, int fieldColour, FieldExitKey lastExit, int viewWidth = 0);

}  // namespace pk
