#include "ui/popup_menu.h"

#include <algorithm>
#include <string>

#include "app/context.h"
#include "platform/cp437.h"
#include "ui/menu_keys.h"
#include "ui/window.h"

namespace pk {
namespace {

constexpr int kVisibleRows = 9;

// Column offset that centres a text of the given length; halves go to the even neighbour.
int Centred(int left, int right, int length) {
  const int twice = right - left - length;
  int half = twice >= 0 ? twice / 2 : -((1 - twice) / 2);  // rounded down
  if (twice % 2 != 0 && half % 2 != 0) ++half;
  return left + half;
}

class MenuLoop {
 public:
  MenuLoop(Context& ctx, const MenuList& items, MenuControl& menu)
      : ctx_(ctx), screen_(ctx.screen), items_(items), menu_(menu), row_(menu.top) {}

  void Draw(std::string_view title);
  void Run();

 private:
  std::string_view Item(int number) const {
    const auto index = static_cast<std::size_t>(number);
    return number >= 1 && index < items_.size() ? std::string_view(items_[index]) : "";
  }
  void Plain() { screen_.TextColours(menu_.fg, menu_.bg); }
  void Reverse() { screen_.TextColours(menu_.bg, menu_.fg); }
  void PrintItem(int row, int number) {
    screen_.MoveCursor(row, menu_.left);
    screen_.PrintRaw(Item(number));
  }
  int ShownOn(int row) const { return row - menu_.top + offset_ + 1; }
  void MoveTo(int visible);
  void ScrollDown();
  void ScrollUp();
  void ShowPage(int firstItem, int newOffset, int newRow);
  bool Act(MenuResult result, Key key);

  Context& ctx_;
  Screen& screen_;
  const MenuList& items_;
  MenuControl& menu_;
  int row_;         // the highlighted row
  int offset_ = 0;  // items scrolled off the top
};

void MenuLoop::Draw(std::string_view title) {
  const bool tall = menu_.count > 8;
  if (!tall) menu_.bottom = menu_.top + menu_.count - 1;
  const int listBottom = tall ? menu_.top + 8 : menu_.bottom;
  DrawWindow(ctx_, menu_.left - 1, menu_.top, menu_.right, listBottom, "", 1, kWindowGrow, menu_.fg,
             menu_.bg);
  DrawWindow(ctx_, menu_.left - 1, menu_.top - 2, menu_.right, menu_.top - 2, "", 1, 0, menu_.fg,
             menu_.bg);
  const int markerRow = listBottom + 2;
  DrawWindow(ctx_, menu_.left - 1, markerRow, menu_.right, markerRow, "", 1, 0, menu_.fg, menu_.bg);

  Plain();
  const std::string titleCodes = Utf8ToCp437(title);
  screen_.MoveCursor(menu_.top - 2,
                     Centred(menu_.left, menu_.right, static_cast<int>(titleCodes.size())));
  screen_.PrintRaw(titleCodes);
  for (int row : {menu_.top - 1, listBottom + 1}) {
    screen_.MoveCursor(row, menu_.left - 2);
    screen_.PrintText("├");
    screen_.MoveCursor(row, menu_.right + 1);
    screen_.PrintText("┤");
  }
  screen_.MoveCursor(markerRow, Centred(menu_.left, menu_.right, 1));
  screen_.PrintText("↕");
  for (int number = 1; number <= std::min(menu_.count, kVisibleRows); ++number) {
    PrintItem(menu_.top + number - 1, number);
  }
  Reverse();
  PrintItem(menu_.top, 1);
}

void MenuLoop::MoveTo(int visible) {
  Plain();
  PrintItem(row_, ShownOn(row_));
  row_ = menu_.top + visible;
  Reverse();
  PrintItem(row_, ShownOn(row_));
  PauseAfterMove(ctx_);
}

void MenuLoop::ScrollDown() {
  Plain();
  --offset_;
  PrintItem(menu_.top, offset_ + 2);
  screen_.ScrollRegion(menu_.left, menu_.top, menu_.right, menu_.top + 8, 1, ScrollDirection::Down);
}

void MenuLoop::ScrollUp() {
  Plain();
  ++offset_;
  screen_.ScrollRegion(menu_.left, menu_.top, menu_.right, menu_.top + 8, 1, ScrollDirection::Up);
  PrintItem(menu_.top + 7, offset_ + 8);
}

void MenuLoop::ShowPage(int firstItem, int newOffset, int newRow) {
  Plain();
  PrintItem(row_, ShownOn(row_));
  screen_.ScrollRegion(menu_.left, menu_.top, menu_.right, menu_.top + 8, 0, ScrollDirection::Up);
  for (int i = 0; i < kVisibleRows; ++i) PrintItem(menu_.top + i, firstItem + i);
  offset_ = newOffset;
  row_ = newRow;
}

// Returns true when the menu closes.
bool MenuLoop::Act(MenuResult result, Key key) {
  const int k = row_ - menu_.top;
  const int count = menu_.count;
  const bool scrolls = count > kVisibleRows;
  switch (result) {
    case MenuResult::Esc:
      menu_.choice = 0;
      return true;
    case MenuResult::Digit:
      if (menu_.numberKeys == 0) return false;
      menu_.choice = key.code - '0';
      return true;
    case MenuResult::Enter:
      menu_.choice = k + offset_ + 1;
      return true;
    case MenuResult::Up:
      if (k > 0) {
        MoveTo(k - 1);
      } else if (count < 10) {
        MoveTo(count - 1);
      } else {
        if (offset_ > 0) ScrollDown();
        MoveTo(0);
      }
      return false;
    case MenuResult::Down:
      if (row_ < menu_.top + count - 1 && k != 8) {
        MoveTo(k + 1);
      } else if (!scrolls) {
        MoveTo(0);
      } else {
        if (k + offset_ + 1 < count) ScrollUp();
        MoveTo(8);
      }
      return false;
    case MenuResult::PgUp:
      if (scrolls && offset_ > 0) {
        if (offset_ > 9) {
          ShowPage(offset_ - 8, offset_ - 9, menu_.top + 8);
        } else {
          ShowPage(1, 0, menu_.top + 8);
        }
        MoveTo(8);
      }
      return false;
    case MenuResult::PgDn:
      if (scrolls && offset_ < count - 9) {
        if (count - offset_ - 9 > 9) {
          ShowPage(offset_ + 10, offset_ + 9, menu_.top);
        } else {
          ShowPage(count - 8, count - 9, menu_.top);
        }
        MoveTo(0);
      }
      return false;
    case MenuResult::Home:
      if (scrolls) {
        ShowPage(1, 0, menu_.top);
        MoveTo(0);
      }
      return false;
    case MenuResult::End:
      if (scrolls) {
        ShowPage(count - 8, count - 9, menu_.top + 8);
        MoveTo(8);
      }
      return false;
    default:
      return false;
  }
}

void MenuLoop::Run() {
  Key key;
  while (!Act(ReadMenuKey(ctx_, key, menu_.count), key)) {
  }
}

}  // namespace

void PopupMenu(Context& ctx, const MenuList& items, std::string_view title, MenuControl& menu) {
  menu.choice = 0;
  if (menu.count < 1) return;  // nothing to choose from
  ctx.screen.SaveScreen(1);
  const auto length = [&](int number) {
    const auto index = static_cast<std::size_t>(number);
    return index < items.size() ? static_cast<int>(items[index].size()) : 0;
  };
  menu.right = menu.left + length(1);
  for (int number = 1; number <= menu.count; ++number) {
    if (length(number) > menu.right - menu.left + 1) menu.right = menu.left + length(number);
  }
  menu.fg += ctx.screen.colours.offset;
  ctx.screen.SetColours(menu.fg, menu.bg);

  MenuLoop loop(ctx, items, menu);
  loop.Draw(title);
  loop.Run();
  ctx.screen.RestoreScreen(1);
}

int PresetListMenu(Context& ctx, const MenuList& presets, MenuControl& menu, std::string_view title,
                   int count, int fg, int bg, int left, int top, int numberKeys) {
  menu.count = count;
  menu.fg = fg;
  menu.bg = bg;
  menu.left = left;
  menu.top = top;
  menu.numberKeys = numberKeys;
  PopupMenu(ctx, presets, title, menu);
  return menu.choice;
}

}  // namespace pk
