/*
 * Builds the notice text and breaks it into lines of at most `columns` characters, greedily at
 * blanks, stopping once `rows` lines are made; the blank at each break is dropped.
 */
#include "platform/size_notice.h"

#include <string_view>

namespace pk {

std::vector<std::string> SizeNotice(int neededColumns, int neededRows, int columns, int rows) {
  const std::string text = std::to_string(neededColumns) + "x" + std::to_string(neededRows) +
                           " needed (now " + std::to_string(columns) + "x" + std::to_string(rows) +
                           "). Please enlarge the terminal.";
  std::vector<std::string> lines;
  if (columns <= 0) return lines;
  const auto width = static_cast<std::size_t>(columns);
  std::string_view rest = text;
  while (!rest.empty() && static_cast<int>(lines.size()) < rows) {
    std::size_t length = rest.size();
    std::size_t next = length;
    if (length > width) {
      // The last blank that lets the line fit; a word longer than the line is cut.
      const std::size_t blank = rest.rfind(' ', width);
      // With a width of 10, "80x25 needed ..." breaks at the blank at index 5: the line is "80x25"
      // and the next one starts at 6.
      length = blank == std::string_view::npos || blank == 0 ? width : blank;
      next = rest[length] == ' ' ? length + 1 : length;
    }
    lines.emplace_back(rest.substr(0, length));
    rest.remove_prefix(next);
  }
  return lines;
}

}  // namespace pk
