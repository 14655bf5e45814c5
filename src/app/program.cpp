#include "app/program.h"

#include <string>

#include "app/configure_screen.h"
#include "app/context.h"
#include "app/main_menu.h"
#include "app/midi_setup.h"
#include "app/shell_dialogs.h"
#include "app/utilities_menu.h"
#include "channel/channel_editor.h"
#include "editor/bank_frame.h"
#include "midi/midi_status.h"

namespace pk {

int RunProgram(Context& ctx) {
  ctx.noteOnStatus = kNoteOnChannel1;
  ctx.screen.colours.offset = ctx.settings.colourOffset;
  ctx.midi.ResetMidiPort();
  ctx.screen.ClearScreen();
  ctx.foot.SetBase(MidiOutputFootText(ctx.midi));
  // Menus show no cursor; the entry field shows its own while it edits.
  ctx.screen.SetCursorShape(CursorShape::Hidden);
  while (true) {
    switch (MainMenu(ctx)) {
      case 1:
        if (const auto bankFile = PickBankFile(ctx, "PBK Files")) EditBank(ctx, *bankFile);
        break;
      case 2:
        ChannelEditor(ctx);
        break;
      case 3:
        // The same menu that F9 opens everywhere.
        if (ctx.hooks.midiOptions) ctx.hooks.midiOptions();
        break;
      case 4:
        UtilitiesMenu(ctx);
        break;
      case 5:
        ConfigureScreen(ctx);
        break;
      case 6:
        if (ConfirmQuit(ctx)) return 0;
        break;
      default:
        break;
    }
  }
}

}  // namespace pk
