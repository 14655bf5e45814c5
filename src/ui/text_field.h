#pragma once

#include <string>
#include <string_view>

namespace pk {

struct Context;

// Index of each key that can end a field; the result of EditTextField.
inline constexpr int kFieldEsc = 0;
inline constexpr int kFieldEnter = 1;
inline constexpr int kFieldCtrlEnter = 2;
inline constexpr int kFieldTab = 3;
inline constexpr int kFieldShiftTab = 4;
inline constexpr int kFieldUp = 5;
inline constexpr int kFieldDown = 6;
inline constexpr int kFieldPgUp = 7;
inline constexpr int kFieldPgDn = 8;
inline constexpr int kFieldCtrlG = 9;
inline constexpr int kFieldCtrlA = 10;
inline constexpr int kFieldF1 = 11;       // F1..F10: 11..20
inline constexpr int kFieldShiftF1 = 21;  // 21..30
inline constexpr int kFieldCtrlF1 = 31;   // 31..40
inline constexpr int kFieldAltF1 = 41;    // 41..50

// Lets the user edit text in place at (row, column); its length is the field width and
// never changes. Only characters 32-126 listed in allowed can be typed (an empty allowed
// text allows all of them). The field shows in the reverse of fieldColour
// (foreground + 16 * background) without blink. The exit keys with index 0 to
// highestExit end the field (all 51 when highestExit is 0 or less); the result is the
// index of the key that did. Cursor position and shape are as before on return.
int EditTextField(Context& ctx, std::string_view allowed, std::string& text, int row, int column,
                  int fieldColour, int highestExit);

}  // namespace pk
