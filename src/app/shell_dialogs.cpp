/*
 * Provides the shell's pop-up dialogs: picking a file whose name matches masks, and confirming a
 * quit. PickBankFile narrows PickListedFile to the bank directory and the shared menu list.
 * ConfirmQuit draws its own window and clears the screen only on yes.
 */
#include "app/shell_dialogs.h"

#include "app/context.h"
#include "ui/dialogs.h"
#include "ui/file_pick_list.h"
#include "ui/window.h"

namespace pk {

std::optional<std::string> PickListedFile(Context& ctx, std::string_view title,
                                          const std::string& masks, MenuList& list,
                                          const MenuOwnKeys& own) {
  const MenuControl menu{.left = 11, .top = 10, .colours = {7, 1}};
  const std::optional<MenuOutcome> picked = FilePickList(ctx, title, "", masks, list, menu, 4, own);
  // No outcome means no file matched; the message is shown here, so callers just get nothing back.
  if (!picked) {
    ShowNoMatchingFiles(ctx);
    return std::nullopt;
  }
  // Choice 0 is the way out; list entries start at index 1, so the choice indexes list directly.
  if (picked->choice == 0) return std::nullopt;
  return list[static_cast<std::size_t>(picked->choice)];
}

std::optional<std::string> PickBankFile(Context& ctx, std::string_view title,
                                        const MenuOwnKeys& own) {
  return PickListedFile(ctx, title, ctx.settings.bankDirectory + std::string(kBankFileMask),
                        ctx.menus.menuList, own);
}

bool ConfirmQuit(Context& ctx) {
  Screen& screen = ctx.screen;
  const ColourPair colours = screen.SetColours({screen.colours.offset + 7, 0});
  DrawWindow(screen, ctx.terminal, ctx.clock, {10, 12, 37, 15}, "",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::None, colours});
  screen.MoveCursor(12, 11);
  screen.PrintText(" ** Quit Patchkeeper ***");
  screen.MoveCursor(13, 11);
  screen.PrintText(" **                  ***");
  screen.MoveCursor(15, 15);
  screen.PrintText("Are you sure? (Y/N)");
  if (!AskYesNo(ctx)) return false;
  // The screen is cleared in colours 7 on 0 before the foot line is blanked.
  screen.TextColours(7, 0);
  screen.ClearScreen();
  ctx.foot.Blank();
  // A terminal without an alternate screen keeps what was shown last.
  ctx.terminal.PresentLastScreen();
  return true;
}

}  // namespace pk
