/*
 * ShowMessage saves the screen cells, wraps the text in code page 437 to 60 columns, keeps at most
 * 15 lines and adds a blank and "Press any key.". It then draws a centred framed window with a
 * shadow, waits for a key and sets the cells back.
 */
#include "ui/message_window.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "ui/dialogs.h"
#include "ui/ui_context.h"
#include "ui/window.h"

namespace pk {
namespace {

constexpr int kTextWidth = 60;

// Splits at single blanks, so two blanks in a row give an empty word. A word longer than the width
// is cut: a 130-character path in 60 columns gives 60, 60 and 10, and the 10 starts the next line.
std::vector<std::string> WrapWords(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    std::string word(text.substr(at, end - at));
    at = end + 1;
    while (word.size() > width) {  // a path longer than a line is cut across lines
      if (!line.empty()) lines.push_back(std::exchange(line, ""));
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::exchange(line, ""));
    }
    line += line.empty() ? word : " " + word;
  }
  // Empty text still gives one empty line.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

void ShowMessage(UiContext& ctx, std::string_view title, std::string_view text) {
  const Grid saved = ctx.screen.Cells();
  std::vector<std::string> lines = WrapWords(Utf8ToCp437(text), kTextWidth);
  if (lines.size() > 15) lines.resize(15);
  lines.push_back("");
  lines.push_back("Press any key.");
  const int height = static_cast<int>(lines.size());
  const int top = (kScreenRows - height) / 2 + 1;
  const int left = (kScreenColumns - kTextWidth) / 2 - 1;
  // One blank column on each side of the 60 text columns.
  const Rect inside{left, top, left + kTextWidth + 1, top + height - 1};
  // White on red; the monochrome rule applies as everywhere.
  const ColourPair colours = ctx.screen.DisplayColours({ctx.screen.colours.offset + 7, 4});
  DrawWindow(ctx.screen, ctx.terminal, ctx.clock, inside, title,
             {FrameStyle::Double, WindowFlags::Shadow, colours});
  const auto attribute = Screen::Attribute(colours);
  for (int i = 0; i < height; ++i) {
    ctx.screen.PutText(top + i, left + 1, lines[static_cast<std::size_t>(i)], attribute);
  }
  Hold(ctx);
  ctx.screen.SetCells(saved);
}

}  // namespace pk
