#include "app/program.h"

#include "app/context.h"
#include "ui/dialogs.h"

namespace pk {

int RunProgram(Context& ctx) {
  ctx.noteOnStatus = 144;
  ctx.midi.ResetMidiPort();
  ctx.screen.TextColours(7, 0);
  ctx.screen.ClearScreen();
  ctx.screen.MoveCursor(1, 1);
  ctx.screen.PrintText("Patchkeeper - press any key to quit");
  Hold(ctx);
  ctx.screen.TextColours(7, 0);
  ctx.screen.ClearScreen();
  return 0;
}

}  // namespace pk
