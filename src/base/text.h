#pragma once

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

// ASCII letters in upper case; other bytes (parts of UTF-8 names) as they are.
inline std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Equal when ASCII letters are compared in either case, as names on a disk that ignores
// case would be.
inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return UpperCase(a) == UpperCase(b);
}

}  // namespace pk
