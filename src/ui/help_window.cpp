/*
 * Shows the editors' help: the screen is saved in slot 1, the window and both sets of lines are
 * printed, and after a key the slot is restored.
 */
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
  // Slot 1, not 0: the main menu keeps its drawn screen in slot 0.
  screen.SaveScreen(1);
  const ColourPair shown = screen.SetColours(colours);
  DrawWindow(screen, ctx.terminal, ctx.clock, {5, 4, 75, 21}, "Help",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Shadow, shown});
  PrintHelpLines(screen, lines);
  PrintHelpLines(screen, madeLines);
  // What is drawn after the window goes in the editors' text colours.
  screen.SetColours({screen.colours.offset + 7, 1});
  Hold(ctx);
  screen.RestoreScreen(1);
}

}  // namespace pk
