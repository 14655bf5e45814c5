#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pk {

// The text without blanks, tabs or carriage returns (of a file written on another system)
// at either end.
constexpr std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view blanks = " \t\r";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// The UTF-8 byte-order mark some editors put at the start of a text file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Case folding of ASCII letters only: other bytes (parts of UTF-8 names) stay as they are,
// whatever the locale.
constexpr char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}
inline std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

constexpr bool SameLetterIgnoringCase(char a, char b) {
  return LowerAscii(a) == LowerAscii(b);
}

// Equal when ASCII letters are compared in either case, as names on a disk that ignores
// case would be.
inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return UpperCase(a) == UpperCase(b);
}

// True when text begins with prefix, ASCII letters compared in either case.
constexpr bool BeginsIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (!SameLetterIgnoringCase(text[i], prefix[i])) return false;
  }
  return true;
}

}  // namespace pk
