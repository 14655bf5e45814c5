// Stand-in for the bank frame, enough to run and test the page on its own; the bank
// editor's own frame takes its place.
#include <string>

#include "app/context.h"
#include "editor/bank_frame.h"
#include "editor/editor_colours.h"
#include "editor/field_engine.h"
#include "preset/preset_codec.h"
#include "ui/dialogs.h"
#include "ui/message_window.h"
#include "ui/popup_menu.h"
#include "ui/text_field.h"
#include "ui/window.h"

namespace pk {
namespace {

// The length of the name field; EditPresetName pads or cuts the text to it.
constexpr int kNameLength = 12;

}  // namespace

// A non-zero choice becomes session.position; 0 (Esc) leaves the position as it was.
int ChoosePreset(Context& ctx, BankSession& session) {
  const int chosen =
      PresetListMenu(ctx, ctx.editor.presetList, ctx.editor.presetListControl, "Available Presets",
                     ctx.editor.presetCount, {7, ctx.screen.colours.offset + 3}, {10, 18}, -1);
  if (chosen != 0) {
    SetTextColours(ctx.screen);
    session.position = chosen;
  }
  return chosen;
}

bool OfferSaveChanges(Context& ctx, BankSession& session) {
  auto& records = ctx.presets.presetRecords;
  // An unchanged edit copy gives false at once, without asking.
  if (PresetChanged(ctx.presets) == 0) return false;
  Screen& screen = ctx.screen;
  int fg = screen.colours.offset + 7, bg = 0;
  screen.SetColours(fg, bg);
  screen.SaveScreen(1);
  DrawWindow(screen, ctx.terminal, ctx.clock, {10, 12, 33, 13}, "",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Grow | WindowFlags::Shadow, {fg, bg}});
  screen.MoveCursor(12, 11);
  screen.PrintText(" *** Save Changes ***");
  screen.MoveCursor(13, 11);
  screen.PrintText("        (Y/N)");
  bool written = false;
  // "Y" copies the edit copy into record 0, then writes record 1 at session.position.
  if (AskYesNo(ctx)) {
    records[0] = records[1];
    written = WritePresetDump(session.workingFile, session.position, ctx.presets, 1);
    if (!written) ShowMessage(ctx, "Save Changes", "The preset could not be written.");
  }
  screen.RestoreScreen(1);
  SetTextColours(screen);
  // After "N" this throws the edit away. After "Y", record 0 already holds the edit, so the edit
  // copy keeps it whether or not the write succeeded.
  records[1] = records[0];
  return written;
}

// Record 0 is read and copied to the edit copy even when the dump is not whole; only then is the
// message shown and false returned.
bool LoadPreset(Context& ctx, BankSession& session, int position) {
  const DumpRead read = ReadPresetDump(session.workingFile, position, ctx.presets, 0);
  ctx.presets.presetRecords[1] = ctx.presets.presetRecords[0];
  if (!read.Whole()) ShowMessage(ctx, "Preset", "The preset could not be read.");
  return read.Whole();
}

void EditPresetName(Context& ctx, std::string& name, Key& key) {
  std::string text = name;
  text.resize(kNameLength, ' ');
  if (EditTextField(ctx, "", text, 1, 17, 15, FieldExitKey::Enter) == FieldExitKey::Enter) {
    std::string field;
    // Each character is hex-encoded as its byte followed by a zero byte.
    for (const char c : text) field += BytesToHex(std::string{c, '\0'});
    SetFieldText(ctx.presets.presetRecords[1], Field::Name, field);
    name = text;
  }
  // The key becomes kFieldEscHandled whether Enter or another key ended the field.
  key = kFieldEscHandled;
}

}  // namespace pk
