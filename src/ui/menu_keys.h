#pragma once

#include <string>

namespace pk {

struct Context;

// Results of ReadMenuKey.
inline constexpr int kMenuDigit = 1;
inline constexpr int kMenuEnter = 2;
inline constexpr int kMenuUp = 3;
inline constexpr int kMenuDown = 4;
inline constexpr int kMenuPgUp = 5;
inline constexpr int kMenuPgDn = 6;
inline constexpr int kMenuHome = 7;
inline constexpr int kMenuEnd = 8;
inline constexpr int kMenuEsc = 99;

// Waits for a key a menu acts on and returns its result code. The program-wide keys
// (F1, F2, Shift-F2, F8, F9) are served here and the wait goes on. key receives the key
// text, with the leading 0 of an extended key dropped (the digit itself for a digit).
// With a digitLimit n of 1 to 19, the characters "1" to character 48 + n choose by number.
int ReadMenuKey(Context& ctx, std::string& key, int digitLimit);

// Shows a highlight move and pauses 1/28 s, so that a held key moves at a readable pace.
void PauseAfterMove(Context& ctx);

}  // namespace pk
