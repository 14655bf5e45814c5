/*
 * Carries out the librarian keys of the preset list on the open bank's working file. Each handler
 * reads the highlighted dump at DumpOffset(position), acts on it, and refreshes its list entry
 * when the file changed. Writes go through KeepBackup first and set bankWritten on success. The
 * clipboard in the editor state links F5 with F6 and F3. Keys that rewrite the bank are refused
 * while the open preset has unsaved edits.
 */
#include "editor/preset_list_keys.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/text.h"
#include "editor/bank_edits.h"
#include "editor/bank_session.h"
#include "editor/differences_window.h"
#include "editor/edit_context.h"
#include "editor/working_copy.h"
#include "platform/cp437.h"
#include "platform/file_system.h"
#include "preset/preset_codec.h"
#include "ui/dialogs.h"
#include "ui/message_window.h"
#include "ui/screen_keeper.h"
#include "ui/window.h"

namespace pk {
namespace {

constexpr int kQuestionRow = 12;
// The window is two columns wider than the text, so it stays at most two columns narrower than the
// screen.
constexpr int kWidestQuestion = kScreenColumns - 4;

// A view over raw dump bytes; from and count must lie inside the dump, as the fixed offsets of
// NumberText and Name do.
std::string_view Bytes(const DumpBytes& dump, std::size_t from, std::size_t count) {
  return {reinterpret_cast<const char*>(dump.data()) + from, count};
}

std::string NumberText(const DumpBytes& dump) {
  return PresetNumberText(Bytes(dump, 5, 2));
}

std::string Name(const DumpBytes& dump) {
  return NameFromDump(Bytes(dump, 7, 24));
}

// The preset's entry in the list, as the bank was read.
std::string ListEntry(const DumpBytes& dump) {
  // Untrimmed, unlike Label, so the entry keeps the width of the list entries built when the bank
  // was read.
  return NumberText(dump) + ". " + Name(dump);
}

std::string Label(const DumpBytes& dump) {
  return std::string(TrimBlanks(NumberText(dump))) + ". " + std::string(TrimBlanks(Name(dump)));
}

std::optional<DumpBytes> ReadDump(BankSession& session, int position) {
  DumpBytes dump{};
  // A short read, such as a position past the end of the file, gives no dump, and every caller
  // then leaves that preset alone.
  if (session.file.ReadAt(DumpOffset(position), dump) != dump.size()) return std::nullopt;
  return dump;
}

void SetListEntry(EditContext& ctx, int position, const DumpBytes& dump) {
  MenuList& list = ctx.editor.presetList;
  const auto index = static_cast<std::size_t>(position);
  // Positions outside the list are ignored.
  if (index < list.size()) list[index] = ListEntry(dump);
}

// A one-line question in a window over the list; the list comes back after the answer.
bool Ask(EditContext& ctx, std::string_view question) {
  const ScreenKeeper keeper(ctx.screen);
  const std::string text = Utf8ToCp437(question).substr(0, kWidestQuestion);
  const int width = static_cast<int>(text.size()) + 2;
  // Centres the window: for an 80-column screen and a 30-byte question, width is 32 and left is
  // (80 - 32) / 2 + 1 = 25, so the window spans columns 25 to 56.
  const int left = (kScreenColumns - width) / 2 + 1;
  const ColourPair colours = ctx.screen.SetColours({ctx.screen.colours.offset + 7, 0});
  DrawWindow(ctx.screen, ctx.terminal, ctx.clock,
             {left, kQuestionRow, left + width - 1, kQuestionRow}, "",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Grow | WindowFlags::Shadow, colours});
  ctx.screen.MoveCursor(kQuestionRow, left + 1);
  ctx.screen.PrintRaw(text);
  ctx.terminal.Present();
  return AskYesNo(ctx);
}

std::string Reason(const std::string& path) {
  // Reads errno at the time of the call, so it must be built straight after the failed write.
  return "Cannot write " + path + ": " + std::strerror(errno) + ".";
}

void Copy(EditContext& ctx, BankSession& session, int position) {
  const auto dump = ReadDump(session, position);
  if (!dump) return;
  CopyPreset(ctx.editor, ctx.foot, *dump, session.baseName + session.extension);
}

void Paste(EditContext& ctx, BankSession& session, int position) {
  if (!ctx.editor.clipboard) {
    ctx.foot.ShowNotice("Nothing to paste: F5 copies the highlighted preset.");
    return;
  }
  const auto replaced = ReadDump(session, position);
  if (!replaced) return;
  const CopiedPreset& copied = *ctx.editor.clipboard;
  if (!Ask(ctx, "Replace preset " + std::string(TrimBlanks(NumberText(*replaced))) + " with " +
                    copied.label + "? (Y/N)")) {
    return;
  }
  const DumpBytes pasted = PastedDump(copied.dump, *replaced);
  // No write is tried unless the backup could be kept.
  if (!KeepBackup(ctx, session, "Preset not pasted")) return;
  if (!session.file.WriteAt(DumpOffset(position), pasted)) {
    // Built before the restoring write, which could change errno.
    const std::string reason = Reason(session.WorkingPath());
    // A write that stopped half way must not leave a broken dump behind.
    session.file.WriteAt(DumpOffset(position), *replaced);
    ShowMessage(ctx, "Preset not pasted", reason);
    return;
  }
  ctx.presets.bankWritten = true;
  SetListEntry(ctx, position, pasted);
  ctx.foot.ShowNotice("Pasted: " + copied.label);
}

void Compare(EditContext& ctx, BankSession& session, int position) {
  if (!ctx.editor.clipboard) {
    ctx.foot.ShowNotice("Nothing to compare with: F5 copies a preset first.");
    return;
  }
  const auto dump = ReadDump(session, position);
  if (!dump) return;
  const CopiedPreset& copied = *ctx.editor.clipboard;
  // Each line reads "the copy's value -> the highlighted preset's".
  if (!ShowDifferences(ctx, "Copy -> " + Label(*dump), copied.dump, *dump)) {
    // A false from ShowDifferences is taken to mean the two dumps match.
    ctx.foot.ShowNotice(Label(*dump) + " is the same as " + copied.label + ".");
  }
}

int Move(EditContext& ctx, BankSession& session, int position, int step) {
  const int target = position + step;
  // Positions count from 1; a step past the first or last preset changes nothing.
  if (target < 1 || target > ctx.editor.presetCount) return position;
  if (!KeepBackup(ctx, session, "Preset not moved")) return position;
  if (!SwapPresetsInFile(session.file, position, target)) {
    ShowMessage(ctx, "Preset not moved", Reason(session.WorkingPath()));
    return position;
  }
  ctx.presets.bankWritten = true;
  // Both swapped places are read back so the list shows what the file now holds.
  for (const int changed : {position, target}) {
    if (const auto dump = ReadDump(session, changed)) SetListEntry(ctx, changed, *dump);
  }
  // Returning target keeps the highlight on the moved preset.
  return target;
}

void Export(EditContext& ctx, BankSession& session, int position) {
  const auto dump = ReadDump(session, position);
  if (!dump) return;
  const std::string name = ExportFileName(Name(*dump));
  const std::string path = session.directory + name;
  // The bank itself is written only through "Save File As".
  if (SameIgnoringCase(path, session.BankPath()) || SameIgnoringCase(path, session.BackupPath())) {
    ShowMessage(ctx, "Preset not exported",
                path + " is the bank being edited; rename the preset first.");
    return;
  }
  if (FileExists(path) && !Ask(ctx, name + " exists. Replace it? (Y/N)")) {
    ctx.foot.ShowNotice("Not exported: " + name + " kept as it was.");
    return;
  }
  std::string error;
  if (!WriteFileAtomically(path, DumpText(*dump), error)) {
    ShowMessage(ctx, "Preset not exported", error + ".");
    return;
  }
  ctx.foot.ShowNotice("Exported to " + path);
}

// After a failed save the edit of the open preset waits for the save question that comes
// when the list is left. It would be saved at the place it was read from, with its links
// as they were: a paste or a move under it would put it in the wrong place.
bool EditWaits(EditContext& ctx, const BankSession& session) {
  if (PresetChanged(ctx.presets) == 0) return false;
  ctx.foot.ShowNotice("Preset " + std::to_string(session.readPosition) +
                      " has unsaved changes: Esc saves or drops them first.");
  return true;
}

}  // namespace

void CopyPreset(EditorState& editor, FootLine& foot, const DumpBytes& dump,
                const std::string& bankName) {
  editor.clipboard = CopiedPreset{dump, Label(dump) + " from " + bankName};
  foot.ShowNotice("Copied: " + editor.clipboard->label);
}

int ServePresetListKey(EditContext& ctx, BankSession& session, Key pressed, int position) {
  // Only the keys that write to the bank wait for a pending edit; F5, F3 and F4 only read it.
  const bool changesBank =
      pressed == key::kF6 || pressed == key::kAltUp || pressed == key::kAltDown;
  if (changesBank && EditWaits(ctx, session)) return position;
  if (pressed == key::kF5) Copy(ctx, session, position);
  if (pressed == key::kF6) Paste(ctx, session, position);
  if (pressed == key::kF4) Export(ctx, session, position);
  if (pressed == key::kF3) Compare(ctx, session, position);
  if (pressed == key::kAltUp) return Move(ctx, session, position, -1);
  if (pressed == key::kAltDown) return Move(ctx, session, position, 1);
  return position;
}

}  // namespace pk
