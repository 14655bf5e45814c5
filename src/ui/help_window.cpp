#include "ui/help_window.h"

#include "ui/dialogs.h"
#include "ui/ui_context.h"
#include "ui/window.h"

namespace pk {

void PrintHelpLines(Screen& screen, std::span<const HelpLine> lines) {
  for (const HelpLine& line : lines) {
    screen.MoveCursor(line.row, line.column);
    screen.PrintText(line.text);
  }
}

void ShowHelpWindow(UiContext& ctx, ColourPair colours, std::span<const HelpLine> lines,
                    std::span<const HelpLine> madeLines) {
  Screen& screen = ctx.screen;
  screen.SaveScreen(1);
  int fg = colours.fg, bg = colours.bg;
  screen.SetColours(fg, bg);
  DrawWindow(screen, ctx.terminal, ctx.clock, {5, 4, 75, 21}, "Help",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Shadow, {fg, bg}});
  PrintHelpLines(screen, lines);
  PrintHelpLines(screen, madeLines);
  // What is drawn after the window goes in the editors' text colours.
  int textFg = screen.colours.offset + 7, textBg = 1;
  screen.SetColours(textFg, textBg);
  Hold(ctx);
  screen.RestoreScreen(1);
}

}  // namespace pk
