#pragma once

#include <string_view>

namespace pk {

// Value of one hexadecimal digit, either case; -1 for anything else.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Two readings of a digit pair (or of a lone last digit) that must stay apart: the MIDI
// sender reads "1G" as 1, the preset codec reads "4G" as 0.

// The digits before the first non-digit ("1G" is 1, "ZZ" is 0). The MIDI sender's reading:
// a hex string goes to the board as far as its digits make sense.
constexpr int HexLeadingDigitsValue(std::string_view digits) {
  int value = 0;
  for (const char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  return value;
}

// The value of the digits, or 0 as soon as one is no digit ("4G" is 0). The preset codec's
// reading: a damaged pair in a record becomes a zero byte rather than half a value.
constexpr int HexDigitsOrZero(std::string_view digits) {
  int value = 0;
  for (const char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return 0;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace pk
