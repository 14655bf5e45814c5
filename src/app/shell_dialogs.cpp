#include "app/shell_dialogs.h"

#include "app/context.h"
#include "ui/dialogs.h"
#include "ui/file_pick_list.h"
#include "ui/window.h"

namespace pk {

std::optional<std::string> PickListedFile(Context& ctx, std::string_view title,
                                          const std::string& masks, MenuList& list,
                                          MenuControl& menu, const MenuOwnKeys& own) {
  menu.count = 0;
  menu.fg = 7;
  menu.bg = 1;
  menu.left = 11;
  menu.top = 10;
  menu.numberKeys = 0;
  const int found = FilePickList(ctx, title, "", masks, list, menu, 4, own);
  if (found == 0) {
    ShowNoMatchingFiles(ctx);
    return std::nullopt;
  }
  if (menu.choice == 0) return std::nullopt;
  return list[static_cast<std::size_t>(menu.choice)];
}

std::optional<std::string> PickBankFile(Context& ctx, std::string_view title,
                                        const MenuOwnKeys& own) {
  return PickListedFile(ctx, title, ctx.settings.bankDirectory + std::string(kBankFileMask),
                        ctx.menus.menuList, ctx.menus.menuControl, own);
}

bool ConfirmQuit(Context& ctx) {
  Screen& screen = ctx.screen;
  int fg = screen.colours.offset + 7;
  int bg = 0;
  screen.SetColours(fg, bg);
  DrawWindow(screen, ctx.terminal, ctx.clock, {10, 12, 37, 15}, "",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::None, {fg, bg}});
  screen.MoveCursor(12, 11);
  screen.PrintText(" ** Quit Patchkeeper ***");
  screen.MoveCursor(13, 11);
  screen.PrintText(" **                  ***");
  screen.MoveCursor(15, 15);
  screen.PrintText("Are you sure? (Y/N)");
  if (!AskYesNo(ctx)) return false;
  screen.TextColours(7, 0);
  screen.ClearScreen();
  ctx.foot.Blank();
  // A terminal without an alternate screen keeps what was shown last.
  ctx.terminal.PresentLastScreen();
  return true;
}

}  // namespace pk
