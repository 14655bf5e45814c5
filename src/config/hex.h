#pragma once

namespace pk {

// Value of one hexadecimal digit, either case; -1 for anything else. Kept in the lowest
// library so that the settings, the MIDI sender and the preset codec read digits alike.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace pk
