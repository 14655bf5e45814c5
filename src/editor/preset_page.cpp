// The page as far as the bank frame needs it: its title with the name, Alt-N and Esc.
#include "editor/preset_page.h"

#include "app/context.h"
#include "editor/bank_frame.h"
#include "editor/bank_session.h"
#include "editor/field_engine.h"

namespace pk {

void DrawPresetPage(Context& ctx, std::string_view name) {
  std::string shown(name);
  shown.resize(12, ' ');
  int fg = ctx.screen.colours.offset + 7;
  int bg = 1;
  ctx.screen.SetColours(fg, bg);
  ctx.screen.MoveCursor(1, 3);
  ctx.screen.PrintText("Preset Name:  ");
  ctx.screen.PrintRaw(shown);
}

void EditPresets(Context& ctx, BankSession& session, std::string& name) {
  while (session.position != 0) {
    DrawPresetPage(ctx, name);
    Key key = ReadEditorKey(ctx);
    if (key == key::kAltN) {
      EditPresetName(ctx, name, key);
    } else if (key == key::kEsc) {
      OfferSaveChanges(ctx, session);
      if (ChoosePreset(ctx, session) == 0) {
        session.position = 0;
      } else if (LoadPreset(ctx, session, session.position)) {
        name = PresetNameOf(ctx.presets.presetRecords[0]);
      }
    }
  }
}

}  // namespace pk
