#pragma once

#include <cstdint>
#include <string_view>

namespace pk {

// One key as the program sees it: a typed character (its code page 437 byte) or an
// extended key (its PC scan code). The two kinds never compare equal, even where their
// numbers do ("H" and Up are both 72). A default Key is no key at all.
struct Key {
  enum class Kind : std::uint8_t { None, Typed, Extended };

  Kind kind = Kind::None;
  int code = 0;

  constexpr bool IsTyped() const { return kind == Kind::Typed; }
  constexpr explicit operator bool() const { return kind != Kind::None; }
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

namespace key {

constexpr Key Typed(char character) {
  return {Key::Kind::Typed, static_cast<unsigned char>(character)};
}
constexpr Key Extended(int scanCode) {
  return {Key::Kind::Extended, scanCode};
}

inline constexpr Key kNone{};

// Typed control keys.
inline constexpr Key kCtrlA = Typed('\x01');
inline constexpr Key kCtrlG = Typed('\x07');
inline constexpr Key kBackspace = Typed('\x08');
inline constexpr Key kTab = Typed('\x09');
inline constexpr Key kCtrlEnter = Typed('\x0a');
inline constexpr Key kEnter = Typed('\x0d');
inline constexpr Key kEsc = Typed('\x1b');
inline constexpr Key kCtrlBackspace = Typed('\x7f');

// The characters the editors step values with.
inline constexpr Key kPlus = Typed('+');
inline constexpr Key kMinus = Typed('-');

// Extended keys by their PC scan codes.
inline constexpr Key kAltBackspace = Extended(14);
inline constexpr Key kShiftTab = Extended(15);
inline constexpr Key kAltE = Extended(18);
inline constexpr Key kAltO = Extended(24);
inline constexpr Key kAltEnter = Extended(28);
inline constexpr Key kAltS = Extended(31);
inline constexpr Key kAltL = Extended(38);
inline constexpr Key kAltN = Extended(49);
inline constexpr Key kF1 = Extended(59);
inline constexpr Key kF2 = Extended(60);
inline constexpr Key kF3 = Extended(61);
inline constexpr Key kF4 = Extended(62);
inline constexpr Key kF5 = Extended(63);
inline constexpr Key kF6 = Extended(64);
inline constexpr Key kF7 = Extended(65);
inline constexpr Key kF8 = Extended(66);
inline constexpr Key kF9 = Extended(67);
inline constexpr Key kF10 = Extended(68);
inline constexpr Key kHome = Extended(71);
inline constexpr Key kUp = Extended(72);
inline constexpr Key kPgUp = Extended(73);
inline constexpr Key kLeft = Extended(75);
inline constexpr Key kRight = Extended(77);
inline constexpr Key kEnd = Extended(79);
inline constexpr Key kDown = Extended(80);
inline constexpr Key kPgDn = Extended(81);
inline constexpr Key kInsert = Extended(82);
inline constexpr Key kDelete = Extended(83);
inline constexpr Key kShiftF1 = Extended(84);  // Shift-F1..F10 are 84..93
inline constexpr Key kShiftF2 = Extended(85);
inline constexpr Key kShiftF4 = Extended(87);
inline constexpr Key kCtrlF1 = Extended(94);  // Ctrl-F1..F10 are 94..103
inline constexpr Key kAltF1 = Extended(104);  // Alt-F1..F10 are 104..113
inline constexpr Key kCtrlLeft = Extended(115);
inline constexpr Key kCtrlRight = Extended(116);
inline constexpr Key kCtrlEnd = Extended(117);
inline constexpr Key kCtrlPgDn = Extended(118);
inline constexpr Key kCtrlHome = Extended(119);
inline constexpr Key kAlt1 = Extended(120);  // Alt-1..Alt-9, Alt-0, Alt--, Alt-= are 120..131
inline constexpr Key kAlt2 = Extended(121);
inline constexpr Key kCtrlPgUp = Extended(132);
inline constexpr Key kF11 = Extended(133);
inline constexpr Key kF12 = Extended(134);
inline constexpr Key kShiftF11 = Extended(135);
inline constexpr Key kCtrlF11 = Extended(137);
inline constexpr Key kAltF11 = Extended(139);
inline constexpr Key kCtrlUp = Extended(141);
inline constexpr Key kCtrlDown = Extended(145);
inline constexpr Key kCtrlInsert = Extended(146);
inline constexpr Key kCtrlDelete = Extended(147);
inline constexpr Key kCtrlTab = Extended(148);
inline constexpr Key kAltHome = Extended(151);
inline constexpr Key kAltUp = Extended(152);
inline constexpr Key kAltPgUp = Extended(153);
inline constexpr Key kAltLeft = Extended(155);
inline constexpr Key kAltRight = Extended(157);
inline constexpr Key kAltEnd = Extended(159);
inline constexpr Key kAltDown = Extended(160);
inline constexpr Key kAltPgDn = Extended(161);
inline constexpr Key kAltInsert = Extended(162);
inline constexpr Key kAltDelete = Extended(163);
inline constexpr Key kAltTab = Extended(165);

// F1 to F12 alone and with Shift, Ctrl or Alt. F11 and F12 came later than the others
// and have codes of their own, in pairs (F11, F12) after the first ten.
constexpr Key FunctionKey(Key first, Key eleventh, int n) {
  return Extended(n <= 10 ? first.code + n - 1 : eleventh.code + n - 11);
}
constexpr Key F(int n) {
  return FunctionKey(kF1, kF11, n);
}
constexpr Key ShiftF(int n) {
  return FunctionKey(kShiftF1, kShiftF11, n);
}
constexpr Key CtrlF(int n) {
  return FunctionKey(kCtrlF1, kCtrlF11, n);
}
constexpr Key AltF(int n) {
  return FunctionKey(kAltF1, kAltF11, n);
}

// Alt with a key of the main block, named by the key's unshifted character (a lower-case
// letter); no key when the PC has no code for it.
constexpr Key Alt(char c) {
  // Each row of the main block numbers its keys from the first one's code on.
  constexpr struct {
    std::string_view keys;
    int firstCode;
  } kRows[] = {
      {"qwertyuiop[]", 16},
      {"asdfghjkl;'`", 30},
      {"\\zxcvbnm,./", 43},
      {"1234567890-=", kAlt1.code},
  };
  for (const auto& row : kRows) {
    if (const auto i = row.keys.find(c); i != std::string_view::npos) {
      return Extended(row.firstCode + static_cast<int>(i));
    }
  }
  return kNone;
}

static_assert(Alt('e') == kAltE && Alt('o') == kAltO && Alt('s') == kAltS && Alt('l') == kAltL &&
              Alt('n') == kAltN && Alt('1') == kAlt1 && Alt('2') == kAlt2);
static_assert(F(2) == kF2 && F(10) == kF10 && F(12) == kF12 && ShiftF(2) == kShiftF2 &&
              ShiftF(4) == kShiftF4);

}  // namespace key
}  // namespace pk
