#include "editor/differences_window.h"

#include <algorithm>

#include "cli/dump_differences.h"
#include "ui/popup_menu.h"
#include "ui/screen_keeper.h"
#include "ui/ui_context.h"

namespace pk {
namespace {

constexpr Point kListTopLeft{5, 3};
constexpr ColourPair kListColours{7, 1};
// Labels run up to "Inst. 2 Alt. Vol. Release"; the values start in one column after them.
constexpr std::size_t kLabelWidth = 27;
// The list's frame stands one column either side of its lines.
constexpr std::size_t kLineWidth =
    static_cast<std::size_t>(kScreenColumns - kListTopLeft.column - 2);

std::string_view AsText(const DumpBytes& dump) {
  return {reinterpret_cast<const char*>(dump.data()), dump.size()};
}

// The lines are at least as wide as the title, whose box is as wide as they are.
MenuList Lines(const std::vector<DumpDifference>& differences, std::size_t titleWidth) {
  MenuList lines(1);
  for (const DumpDifference& d : differences) {
    std::string line = d.label;
    line.resize(std::max(kLabelWidth, line.size() + 1), ' ');
    line += d.before + " -> " + d.after;
    line.resize(std::clamp(line.size(), titleWidth + 2, kLineWidth), ' ');
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

bool ShowDifferences(UiContext& ctx, std::string_view title, const DumpBytes& before,
                     const DumpBytes& after) {
  const std::vector<DumpDifference> differences = DumpDifferences(AsText(before), AsText(after));
  if (differences.empty()) return false;
  const ScreenKeeper keeper(ctx.screen);
  const int row = ctx.screen.CursorRow(), column = ctx.screen.CursorColumn();
  const CursorShape shape = ctx.screen.Cursor();
  ctx.screen.SetCursorShape(CursorShape::Hidden);
  const MenuControl menu{.count = static_cast<int>(differences.size()),
                         .left = kListTopLeft.column,
                         .top = kListTopLeft.row,
                         .colours = kListColours};
  PopupMenu(ctx, Lines(differences, title.size()), title, menu);
  ctx.screen.MoveCursor(row, column);
  ctx.screen.SetCursorShape(shape);
  return true;
}

}  // namespace pk
