#include "app/program.h"

#include <array>
#include <string>

#include "app/configure_screen.h"
#include "app/context.h"
#include "app/main_menu.h"
#include "app/shell_dialogs.h"
#include "app/utilities_menu.h"
#include "channel/channel_editor.h"
#include "editor/bank_frame.h"
#include "editor/library_screen.h"
#include "midi/midi_status.h"

namespace pk {
namespace {

constexpr std::array kBankListKeys = {key::kF7};

// "1. Edit Preset": the bank list, where F7 opens the Library of every bank's presets; Esc
// in the Library comes back to the list.
void ChooseAndEditBank(Context& ctx) {
  for (;;) {
    bool library = false;
    MenuOwnKeys own;
    own.keys = kBankListKeys;
    own.act = [&](Key, int item) {
      library = true;
      return item;
    };
    own.closes = [&] { return library; };
    ctx.foot.SetMarker("F7 Library");
    const auto bankFile = PickBankFile(ctx, "PBK Files", own);
    ctx.foot.SetMarker("");
    if (!library) {
      if (bankFile) EditBank(ctx, *bankFile);
      return;
    }
    if (const auto chosen = LibraryScreen(ctx)) {
      EditBank(ctx, chosen->bankFile, chosen->position);
      return;
    }
  }
}

}  // namespace

int RunProgram(Context& ctx) {
  ctx.noteOnStatus = kNoteOnChannel1;
  ctx.screen.colours.offset = ctx.settings.colourOffset;
  ctx.midi.ResetMidiPort();
  ctx.screen.ClearScreen();
  // Menus show no cursor; the entry field shows its own while it edits.
  ctx.screen.SetCursorShape(CursorShape::Hidden);
  while (true) {
    switch (MainMenu(ctx)) {
      case 1:
        ChooseAndEditBank(ctx);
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
