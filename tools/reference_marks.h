#pragma once

#include <string>
#include <string_view>

namespace pk {

// `text` with the line `mark` replaced by `by`; empty when no line is `mark`.
inline std::string ReplaceMarkLine(std::string_view text, std::string_view mark,
                                   std::string_view by) {
  const std::string line = "\n" + std::string(mark) + "\n";
  const std::size_t at = ("\n" + std::string(text)).find(line);
  if (at == std::string::npos) return {};
  return std::string(text.substr(0, at)) + std::string(by) +
         std::string(text.substr(std::min(text.size(), at + line.size() - 1)));
}

}  // namespace pk
