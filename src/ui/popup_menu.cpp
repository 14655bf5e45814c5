/*
 * Shows a framed pick list and runs it until a key closes it: PopupMenu measures the items, saves
 * the screen into buffer 1 and sets the colours, then a MenuLoop draws the boxes, reads keys and
 * writes the choice and the last highlight into the outcome before the screen is restored. At most
 * nine items show at once; the loop tracks the highlighted screen row and the count of items
 * scrolled off the top, and a row shows item row - top + offset + 1. Moves reprint only the rows
 * that change, and single steps past an edge scroll the list area on screen.
 */
#include "ui/popup_menu.h"

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "ui/menu_keys.h"
#include "ui/ui_context.h"
#include "ui/window.h"

namespace pk {
namespace {

constexpr int kVisibleRows = 9;
// The last visible row counted from the list's top row (0).
constexpr int kLastRow = kVisibleRows - 1;

// Column offset that centres a text of the given length; halves go to the even neighbour.
int Centred(int left, int right, int length) {
  const int twice = right - left - length;
  // Integer division rounds toward zero, so a negative difference is floored by hand: -3 gives -2.
  int half = twice >= 0 ? twice / 2 : -((1 - twice) / 2);  // rounded down
  // An odd difference whose floored half is odd moves one column right: 7 gives 3, raised to 4; 5
  // gives 2 and stays.
  if (twice % 2 != 0 && half % 2 != 0) ++half;
  return left + half;
}

class MenuLoop {
 public:
  MenuLoop(UiContext& ctx, const MenuList& items, const MenuControl& menu, const MenuOwnKeys& own,
           MenuOutcome& out)
      : ctx_(ctx),
        screen_(ctx.screen),
        items_(items),
        menu_(menu),
        own_(own),
        out_(out),
        row_(menu.top) {}

  void Draw(std::string_view title);
  void Run();

 private:
  std::string_view Item(int number) const {
    const auto index = static_cast<std::size_t>(number);
    return number >= 1 && index < items_.size() ? std::string_view(items_[index]) : "";
  }
  void Plain() { screen_.TextColours(out_.colours.fg, out_.colours.bg); }
  void Reverse() { screen_.TextColours(out_.colours.bg, out_.colours.fg); }
  void PrintItem(int row, int number) {
    screen_.MoveCursor(row, menu_.left);
    screen_.PrintRaw(Item(number));
  }
  // With top 5 and offset 3, row 7 shows item 7 - 5 + 3 + 1 = 6.
  int ShownOn(int row) const { return row - menu_.top + offset_ + 1; }
  // The highlighted row counted from the list's top row (0).
  int Highlighted() const { return row_ - menu_.top; }
  bool Scrolls() const { return menu_.count > kVisibleRows; }
  int LastOffset() const { return menu_.count - kVisibleRows; }
  Rect ListArea() const { return {menu_.left, menu_.top, out_.list.right, menu_.top + kLastRow}; }
  WindowLook Look(WindowFlags flags) const { return {FrameStyle::Single, flags, out_.colours}; }
  void DrawBox(const Rect& inside, WindowFlags flags) {
    DrawWindow(screen_, ctx_.terminal, ctx_.clock, inside, "", Look(flags));
  }

  void MoveTo(int visible);
  void ScrollDown();
  void ScrollUp();
  void ShowPage(int newOffset, int visible);
  bool Choose(int choice) {
    out_.choice = choice;
    return true;
  }
  void StepUp();
  void StepDown();
  void PageUp();
  void PageDown();
  void ShowItem(int number);
  bool Act(MenuResult result, Key key);
  bool ActOwn(Key key);

  UiContext& ctx_;
  Screen& screen_;
  const MenuList& items_;
  const MenuControl& menu_;
  const MenuOwnKeys& own_;
  MenuOutcome& out_;
  int row_;         // the highlighted row
  int offset_ = 0;  // items scrolled off the top
  TypedSearch search_;
};

// The title and marker boxes lie two rows off the list box, so their frames meet on the rows
// between, where ├ and ┤ join them; item 1 is printed reversed to match row_ starting on the top
// row.
void MenuLoop::Draw(std::string_view title) {
  const int listBottom = out_.list.bottom;
  const int titleRow = menu_.top - 2;
  const int markerRow = listBottom + 2;
  DrawBox({menu_.left - 1, menu_.top, out_.list.right, listBottom}, WindowFlags::Grow);
  DrawBox({menu_.left - 1, titleRow, out_.list.right, titleRow}, WindowFlags::None);
  DrawBox({menu_.left - 1, markerRow, out_.list.right, markerRow}, WindowFlags::None);

  Plain();
  const std::string titleCodes = Utf8ToCp437(title);
  screen_.MoveCursor(titleRow,
                     Centred(menu_.left, out_.list.right, static_cast<int>(titleCodes.size())));
  screen_.PrintRaw(titleCodes);
  for (int row : {menu_.top - 1, listBottom + 1}) {
    screen_.MoveCursor(row, menu_.left - 2);
    screen_.PrintText("├");
    screen_.MoveCursor(row, out_.list.right + 1);
    screen_.PrintText("┤");
  }
  screen_.MoveCursor(markerRow, Centred(menu_.left, out_.list.right, 1));
  screen_.PrintText("↕");
  for (int number = 1; number <= std::min(menu_.count, kVisibleRows); ++number) {
    PrintItem(menu_.top + number - 1, number);
  }
  Reverse();
  PrintItem(menu_.top, 1);
}

// Both reprints take their item number from offset_, so callers change offset_ before calling; the
// old row is printed plain first.
void MenuLoop::MoveTo(int visible) {
  Plain();
  PrintItem(row_, ShownOn(row_));
  row_ = menu_.top + visible;
  Reverse();
  PrintItem(row_, ShownOn(row_));
  PauseAfterMove(ctx_);
}

// The highlighted top item is printed plain before it moves down with the rest.
void MenuLoop::ScrollDown() {
  Plain();
  PrintItem(menu_.top, ShownOn(menu_.top));
  --offset_;
  screen_.ScrollRegion(ListArea(), 1, ScrollDirection::Down);
}

// The highlighted bottom item moves up one row, where it is printed plain.
void MenuLoop::ScrollUp() {
  Plain();
  ++offset_;
  screen_.ScrollRegion(ListArea(), 1, ScrollDirection::Up);
  const int aboveLast = menu_.top + kLastRow - 1;
  PrintItem(aboveLast, ShownOn(aboveLast));
}

void MenuLoop::ShowPage(int newOffset, int visible) {
  Plain();
  PrintItem(row_, ShownOn(row_));
  screen_.ScrollRegion(ListArea(), 0, ScrollDirection::Up);
  for (int i = 0; i < kVisibleRows; ++i) PrintItem(menu_.top + i, newOffset + 1 + i);
  offset_ = newOffset;
  row_ = menu_.top + visible;
  MoveTo(visible);
}

// Up from the top wraps to the last item of a short list; a long list scrolls instead.
void MenuLoop::StepUp() {
  const int k = Highlighted();
  if (k > 0) {
    MoveTo(k - 1);
  } else if (!Scrolls()) {
    MoveTo(menu_.count - 1);
  } else {
    // On item 1 of a long list nothing scrolls and the highlight stays.
    if (offset_ > 0) ScrollDown();
    MoveTo(0);
  }
}

// Down from the bottom wraps to the first item of a short list; a long list scrolls instead.
void MenuLoop::StepDown() {
  const int k = Highlighted();
  // The bottom row of a long list goes on to scroll; in a list of exactly nine, count - 1 equals
  // kLastRow and the wrap applies.
  if (k < menu_.count - 1 && k != kLastRow) {
    MoveTo(k + 1);
  } else if (!Scrolls()) {
    MoveTo(0);
  } else {
    if (k + offset_ + 1 < menu_.count) ScrollUp();
    MoveTo(kLastRow);
  }
}

// Highlights the bottom row: count 30 at offset 12 goes to offset 3 and item 3 + 8 + 1 = 12, the
// one just above the old page.
void MenuLoop::PageUp() {
  if (Scrolls() && offset_ > 0) ShowPage(std::max(offset_ - kVisibleRows, 0), kLastRow);
}

// Clamps at LastOffset and highlights the top row: count 30 at offset 0 goes to offset 9 (item
// 10); from offset 18 it stops at 21.
void MenuLoop::PageDown() {
  if (Scrolls() && offset_ < LastOffset()) {
    ShowPage(std::min(offset_ + kVisibleRows, LastOffset()), 0);
  }
}

// Prints the visible items again, scrolled so that item `number` shows, and highlights it.
void MenuLoop::ShowItem(int number) {
  // Scrolls as little as needed: count 30, offset 0, number 15 exceeds 0 + 9, so offset becomes 6
  // and row_ is the bottom row (15 - 6 - 1 = 8).
  number = std::clamp(number, 1, menu_.count);
  if (Scrolls()) {
    if (number <= offset_) offset_ = number - 1;
    if (number > offset_ + kVisibleRows) offset_ = number - kVisibleRows;
  }
  Plain();
  for (int i = 0; i < std::min(menu_.count, kVisibleRows); ++i) {
    PrintItem(menu_.top + i, offset_ + 1 + i);
  }
  row_ = menu_.top + number - offset_ - 1;
  Reverse();
  PrintItem(row_, number);
  ctx_.terminal.Present();
}

// Returns true when the menu closes.
bool MenuLoop::Act(MenuResult result, Key key) {
  switch (result) {
    case MenuResult::Esc:
      return Choose(0);
    case MenuResult::Digit:
      // Without numberKeys a digit does nothing and the loop goes on; with it, the key '3' chooses
      // item 3.
      return menu_.numberKeys != 0 && Choose(key.code - '0');
    case MenuResult::Enter:
      return Choose(Highlighted() + offset_ + 1);
    case MenuResult::Up:
      StepUp();
      break;
    case MenuResult::Down:
      StepDown();
      break;
    case MenuResult::PgUp:
      PageUp();
      break;
    case MenuResult::PgDn:
      PageDown();
      break;
    case MenuResult::Home:
      if (Scrolls()) ShowPage(0, 0);
      break;
    case MenuResult::End:
      if (Scrolls()) ShowPage(LastOffset(), kLastRow);
      break;
    case MenuResult::Own:
      return ActOwn(key);
    default:
      break;
  }
  // Moves and unhandled results start the typed search afresh, so a name search builds up only
  // over consecutive typed characters.
  search_.Reset();
  return false;
}

bool MenuLoop::ActOwn(Key key) {
  const int highlighted = Highlighted() + offset_ + 1;
  const bool listKey = std::find(own_.keys.begin(), own_.keys.end(), key) != own_.keys.end();
  if (own_.findByName && !listKey && IsTypedCharacter(key)) {
    // TypedSearch counts items from 0 and moves current on a match, hence the - 1 here and the + 1
    // when showing it.
    int current = highlighted - 1;
    if (search_.Type(static_cast<char>(key.code), ctx_.clock.Now(), menu_.count, own_.findByName,
                     current)) {
      ShowItem(current + 1);
    } else {
      ctx_.terminal.Bell();
    }
    return false;
  }
  search_.Reset();
  if (!own_.act) return false;
  const int item = own_.act(key, highlighted);
  if (own_.closes && own_.closes()) return Choose(item);
  // ShowItem reprints every visible row, picking up texts act changed, and clamps the item act
  // returned to 1..count.
  ShowItem(item);
  return false;
}

void MenuLoop::Run() {
  const int first = own_.firstItem > 1 ? own_.firstItem : menu_.start;
  if (first > 1) ShowItem(first);
  Key key;
  while (!Act(ReadMenuKey(ctx_, key, menu_.numberKeys != 0 ? menu_.count : 0, own_.keys,
                          static_cast<bool>(own_.findByName)),
              key)) {
  }
  // Recorded whether the list closed by a choice or by Esc.
  out_.highlighted = Highlighted() + offset_ + 1;
}

}  // namespace

MenuOutcome PopupMenu(UiContext& ctx, const MenuList& items, std::string_view title,
                      const MenuControl& menu) {
  return PopupMenu(ctx, items, title, menu, {});
}

MenuOutcome PopupMenu(UiContext& ctx, const MenuList& items, std::string_view title,
                      const MenuControl& menu, const MenuOwnKeys& own) {
  MenuOutcome out;
  // The screen is neither saved nor drawn on, and the outcome keeps its defaults.
  if (menu.count < 1) return out;  // nothing to choose from
  ctx.screen.SaveScreen(1);
  const auto length = [&](int number) {
    const auto index = static_cast<std::size_t>(number);
    return index < items.size() ? static_cast<int>(items[index].size()) : 0;
  };
  int right = menu.left + length(1);
  for (int number = 1; number <= menu.count; ++number) {
    if (length(number) > right - menu.left + 1) right = menu.left + length(number);
  }
  // Up to a full list the box fits the items; beyond that it stays at the visible rows.
  out.list = {menu.left, menu.top, right, menu.top + std::min(menu.count, kVisibleRows) - 1};
  // The brightness offset is added to the foreground; out.colours keeps the pair SetColours
  // actually made current (a fixed pair on monochrome), which Plain and Reverse use.
  out.colours =
      ctx.screen.SetColours({menu.colours.fg + ctx.screen.colours.offset, menu.colours.bg});

  MenuLoop loop(ctx, items, menu, own, out);
  loop.Draw(title);
  loop.Run();
  ctx.screen.RestoreScreen(1);
  return out;
}

}  // namespace pk
