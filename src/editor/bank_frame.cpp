#include "editor/bank_frame.h"

#include <cerrno>
#include <cstring>

#include "editor/bank_session.h"
#include "editor/edit_context.h"
#include "editor/finish_bank.h"
#include "editor/history_keys.h"
#include "editor/preset_list_keys.h"
#include "editor/preset_page.h"
#include "editor/working_copy.h"
#include "preset/bank_scan.h"
#include "preset/dump_layout.h"
#include "preset/preset_codec.h"
#include "preset/preset_record.h"
#include "ui/dialogs.h"
#include "ui/message_window.h"
#include "ui/number_field.h"
#include "ui/popup_menu.h"
#include "ui/text_field.h"
#include "ui/typed_search.h"
#include "ui/window.h"

namespace pk {
namespace {

constexpr std::string_view kNotABank = "Not a bank";

void TextColours(EditContext& ctx, int bg) {
  ctx.screen.SetColours({ctx.screen.colours.offset + 7, bg});
}

void PrintAt(EditContext& ctx, int row, int column, std::string_view text) {
  ctx.screen.MoveCursor(row, column);
  ctx.screen.PrintText(text);
}

// A small untitled window in the text colours on black that grows, with a shadow.
void DrawPopUp(EditContext& ctx, const Rect& inside) {
  const ColourPair colours = ctx.screen.SetColours({ctx.screen.colours.offset + 7, 0});
  DrawWindow(ctx.screen, ctx.terminal, ctx.clock, inside, "",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Grow | WindowFlags::Shadow, colours});
}

// Checks that the file is a bank and lists its presets. A file without one preset dump
// would only give an empty list or names read out of other data.
bool ReadBank(EditContext& ctx, const BankSession& session) {
  const std::string path = session.BankPath();
  BankFile bank;
  if (!bank.Open(path, true)) {
    ShowMessage(ctx, "Bank not opened", "Cannot read " + path + ": " + std::strerror(errno) + ".");
    return false;
  }
  const BankContents contents = ScanBank(bank);
  if (contents.wholeBlocks == 0) {
    ShowMessage(ctx, kNotABank,
                path + " holds no whole preset dump (265 bytes), so there is no preset to edit.");
    return false;
  }
  if (contents.presetDumps == 0) {
    ShowMessage(ctx, kNotABank,
                path +
                    " is not a bank of preset dumps: none of its 265-byte blocks is a preset "
                    "dump (F0 18 04 dd 01 ... F7).");
    return false;
  }
  ReadPresetNames(ctx, bank);
  return true;
}

// The frame the page is drawn in; the page writes its own title over the blanks.
void DrawPageFrame(EditContext& ctx) {
  const ColourPair colours = ctx.screen.SetColours({ctx.screen.colours.offset + 7, 1});
  DrawWindow(ctx.screen, ctx.terminal, ctx.clock, {2, 2, 79, 23},
             "Preset Name:  " + std::string(kNameLength, ' '),
             {FrameStyle::DoubleTopAndBottom, WindowFlags::None, colours});
}

bool SavePreset(EditContext& ctx, BankSession& session) {
  PresetState& presets = ctx.presets;
  const bool wasWritten = presets.bankWritten;
  if (!KeepBackup(ctx, session, "Preset not saved")) return false;
  const std::string edited = presets.presetRecords[1];
  presets.presetRecords[1] = WithRightChecksum(presets.presetRecords[0], edited);
  if (WritePresetDump(session.file, session.readPosition, presets, 1)) {
    presets.presetRecords[0] = presets.presetRecords[1];
    return true;
  }
  presets.presetRecords[1] = edited;
  const std::string reason = std::strerror(errno);
  // A write that stopped half way must not leave a broken dump behind.
  WritePresetDump(session.file, session.readPosition, presets, 0);
  presets.bankWritten = wasWritten;
  ShowMessage(ctx, "Preset not saved",
              "Cannot write the preset into " + session.WorkingPath() + ": " + reason + ".");
  return false;
}

}  // namespace

void EditBank(EditContext& ctx, const std::string& bankFile, int highlight) {
  BankSession session = NewBankSession(ctx.settings.bankDirectory, bankFile);
  if (!ReadBank(ctx, session)) return;
  // Nothing of the bank before is carried into this one: neither a preset left unsaved
  // there nor its history. The copied preset (F5) stays, to be pasted here.
  ctx.presets = PresetState{};
  EndPresetHistory(ctx);
  if (!OpenWorkingCopy(ctx, session)) return;
  if (ChoosePreset(ctx, session, highlight) == 0) {
    session.file.Close();
    if (ctx.presets.bankWritten) {
      FinishBank(ctx, session);  // presets were pasted or moved in the list
    } else {
      // Nothing was edited: the bank was never touched.
      RemoveBankFile(ctx, session.WorkingPath());
    }
    return;
  }
  DrawPageFrame(ctx);
  if (LoadPreset(ctx, session, session.position)) {
    std::string name = PresetNameOf(ctx.presets.presetRecords[0]);
    DrawPresetPage(ctx, name);
    EditPresets(ctx, session, name);
  } else {
    ShowMessage(ctx, "Preset not read",
                "The working copy " + session.WorkingPath() + " has no whole preset at position " +
                    std::to_string(session.position) + ".");
  }
  OfferSaveChanges(ctx, session);
  EndPresetHistory(ctx);
  session.file.Close();
  FinishBank(ctx, session);
}

int ReadPresetNames(EditContext& ctx, BankFile& file) {
  DrawPopUp(ctx, {20, 12, 35, 13});
  PrintAt(ctx, 12, 21, "Reading Patch");
  PrintAt(ctx, 13, 21, "   Names... ");
  TextColours(ctx, 1);
  ctx.terminal.Present();

  MenuList& list = ctx.editor.presetList;
  list.assign(1, "");
  for (int n = 1;; ++n) {
    const DumpRead read = ReadPresetName(file, n, ctx.presets, 0);
    if (!read.Whole()) break;
    list.push_back(read.numberText + ". " + read.name);
  }
  ctx.editor.presetCount = static_cast<int>(list.size()) - 1;
  return ctx.editor.presetCount;
}

std::string_view PresetNameInList(const MenuList& list, int item) {
  const auto index = static_cast<std::size_t>(item);
  if (item < 1 || index >= list.size()) return {};
  const std::string_view entry = list[index];
  const std::size_t dot = entry.find(". ");
  return dot == std::string_view::npos ? std::string_view() : SearchedName(entry.substr(dot + 2));
}

int ChoosePreset(EditContext& ctx, BankSession& session, int highlight) {
  const int offset = ctx.screen.colours.offset;
  EditorState& editor = ctx.editor;
  // In a bank of hundreds a list that starts again at item 1 costs a search after every
  // edit: it opens on the preset picked elsewhere (the Library), the preset just left, or
  // where this bank's list was last left.
  const bool sameBank = editor.placeBank == session.BankPath();
  const int left = session.position != 0 ? session.position : (sameBank ? editor.placeItem : 0);
  const MenuControl menu{.count = editor.presetCount,
                         .left = 18,
                         .top = 10,
                         .numberKeys = -1,
                         .colours = {7, offset + 3},
                         .start = highlight > 1 ? highlight : left};
  MenuOwnKeys librarian;
  librarian.keys = kPresetListKeys;
  librarian.act = [&](Key pressed, int position) {
    return ServePresetListKey(ctx, session, pressed, position);
  };
  librarian.findByName = [&](int item) { return PresetNameInList(editor.presetList, item + 1); };
  const MenuOutcome outcome =
      PopupMenu(ctx, editor.presetList, "Available Presets", menu, librarian);
  const int chosen = outcome.choice;
  editor.placeBank = session.BankPath();
  editor.placeItem = outcome.highlighted;
  if (chosen != 0) {
    TextColours(ctx, 1);
    session.position = chosen;
  }
  return chosen;
}

bool OfferSaveChanges(EditContext& ctx, BankSession& session) {
  if (PresetChanged(ctx.presets) == 0) return false;
  ctx.screen.SaveScreen(1);
  DrawPopUp(ctx, {10, 12, 33, 13});
  PrintAt(ctx, 12, 11, " *** Save Changes ***");
  PrintAt(ctx, 13, 11, "        (Y/N)");
  const bool yes = AskYesNo(ctx);
  const bool written = yes && SavePreset(ctx, session);
  ctx.screen.RestoreScreen(1);
  TextColours(ctx, 1);
  if (!yes) ctx.presets.presetRecords[1] = ctx.presets.presetRecords[0];
  // Saved or discarded, the preset starts again from what is stored; a failed save keeps
  // the edit and its history.
  if (!yes || written) StartPresetHistory(ctx);
  return written;
}

void EditPresetName(EditContext& ctx, std::string& name) {
  std::string text = name;
  text.resize(kNameLength, ' ');
  if (EditTextField(ctx, "", text, 1, 17, 15, FieldExitKey::Enter) == FieldExitKey::Enter) {
    std::string field;
    for (const char c : text) field += BytesToHex(std::string(1, c)) + "00";
    SetFieldText(ctx.presets.presetRecords[1], Field::Name, field);
    name = text;
  }
}

bool LoadPreset(EditContext& ctx, BankSession& session, int position) {
  PresetState& presets = ctx.presets;
  const DumpRead read = ReadPresetDump(session.file, position, presets, 0);
  presets.presetRecords[1] = presets.presetRecords[0];
  StartPresetHistory(ctx);
  if (!read.Whole()) return false;
  session.readPosition = position;
  const DumpBytes dump = DumpFromRecord(presets.presetRecords[0]);
  if (const DumpFault fault = FindDumpFault(dump); fault != DumpFault::None) {
    ShowMessage(ctx, "Damaged preset",
                "The dump at position " + std::to_string(position) + " " +
                    std::string(DumpFaultText(fault)) +
                    ". The board cannot take it: F1 and F2 do not send it.");
  }
  return true;
}

std::string PresetNameOf(std::string_view record) {
  return NameFromDump(HexToBytes(FieldText(record, Field::Name)));
}

}  // namespace pk
