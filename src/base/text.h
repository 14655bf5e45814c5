#pragma once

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

}  // namespace pk
