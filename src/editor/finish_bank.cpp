#include "editor/finish_bank.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "base/text.h"
#include "editor/bank_session.h"
#include "editor/edit_context.h"
#include "editor/working_copy.h"
#include "platform/file_system.h"
#include "ui/message_window.h"
#include "ui/text_field.h"
#include "ui/window.h"

namespace pk {
namespace {

constexpr std::string_view kNameCharacters =
    " _-1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kNameRow = 9;
constexpr int kNameColumn = 42;
constexpr int kShortestField = 8;
// The window's inside ends one column after the extension; the frame then takes the last
// screen column at most.
constexpr int kLastInsideColumn = kScreenColumns - 1;

// Wide enough for the bank's own name where the screen allows.
int FieldWidth(const BankSession& session) {
  const int widest = std::max(
      kLastInsideColumn - kNameColumn - static_cast<int>(session.extension.size()), kShortestField);
  return std::clamp(static_cast<int>(session.baseName.size()), kShortestField, widest);
}

void PrintAt(EditContext& ctx, int row, int column, std::string_view text) {
  ctx.screen.MoveCursor(row, column);
  ctx.screen.PrintText(text);
}

void DrawSaveWindow(EditContext& ctx, const BankSession& session, int fieldWidth) {
  const ColourPair colours = ctx.screen.SetColours({0, 3});
  const int extensionColumn = kNameColumn + fieldWidth;
  const int right = extensionColumn + static_cast<int>(session.extension.size());
  DrawWindow(ctx.screen, ctx.terminal, ctx.clock, {8, 9, right, 10}, "Save File As",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Grow | WindowFlags::Shadow, colours});
  PrintAt(ctx, kNameRow, 9, "Presets were changed. Save as: ");
  ctx.screen.MoveCursor(kNameRow, extensionColumn);
  ctx.screen.PrintRaw(session.extension);
  PrintAt(ctx, 10, 9, "Press ESC to exit w/o saving.");
}

void DrawExistsWindow(EditContext& ctx) {
  const ColourPair colours = ctx.screen.SetColours({ctx.screen.colours.offset + 7, 1});
  DrawWindow(ctx.screen, ctx.terminal, ctx.clock, {9, 3, 52, 4}, "File already exists!",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Grow | WindowFlags::Shadow, colours});
  PrintAt(ctx, 3, 12, "-Press Enter to overwrite, or");
  PrintAt(ctx, 4, 12, "-Enter a new name.");
}

std::string WithoutBlanks(std::string_view text) {
  std::string kept;
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char c) { return c != ' '; });
  return kept;
}

// The name of the file in the directory that is `name` when case is ignored; the one
// spelt exactly so when there are several.
std::optional<std::string> NameOnDisk(const std::string& directory, const std::string& name) {
  std::optional<std::string> found;
  FileSearch search;
  for (int more = search.FindFirst(directory + name); more == 0; more = search.FindNext()) {
    if (!found || search.Found().name == name) found = search.Found().name;
  }
  return found;
}

// The working copy becomes the file at `target`; it is deleted only once that worked.
void SaveBank(EditContext& ctx, const BankSession& session, const std::string& target) {
  std::string error;
  if (!CopyFileAtomically(session.WorkingPath(), target, error)) {
    ShowMessage(
        ctx, "Bank not saved",
        error + ". Nothing is lost: the edited bank is kept in " + session.WorkingPath() + ".");
    return;
  }
  ctx.presets.bankWritten = false;
  RemoveBankFile(ctx, session.WorkingPath());
  ctx.foot.ShowNotice("Saved " + target);
}

}  // namespace

void FinishBank(EditContext& ctx, BankSession& session) {
  if (!ctx.presets.bankWritten) {
    // A backup of this session with nothing written is the bank as it is; an older one,
    // of an earlier real edit, stays.
    RemoveBankFile(ctx, session.WorkingPath());
    if (session.backupMade) RemoveBankFile(ctx, session.BackupPath());
    return;
  }
  const int width = FieldWidth(session);
  std::string name = session.baseName;
  name.resize(static_cast<std::size_t>(width), ' ');
  std::string previous;
  for (;;) {
    DrawSaveWindow(ctx, session, width);
    if (EditTextField(ctx, kNameCharacters, name, kNameRow, kNameColumn, 15, FieldExitKey::Enter) ==
        FieldExitKey::Esc) {
      RemoveBankFile(ctx, session.WorkingPath());
      return;
    }
    // The bank's own name, as shown or typed in any case, writes the bank back under the
    // name it has on disk.
    const std::string typed(TrimBlanks(name));
    const std::string cleaned = UpperCase(WithoutBlanks(typed));
    if (cleaned.empty()) {
      ShowMessage(ctx, "No name", "Type a name to save the bank under, or press Esc.");
      continue;
    }
    if (SameIgnoringCase(typed, session.baseName) || SameIgnoringCase(cleaned, session.baseName)) {
      SaveBank(ctx, session, session.BankPath());
      return;
    }
    const auto existing = NameOnDisk(session.directory, cleaned + session.extension);
    if (existing && cleaned != previous) {
      DrawExistsWindow(ctx);
      previous = cleaned;
      name = cleaned;
      name.resize(static_cast<std::size_t>(width), ' ');
      continue;
    }
    SaveBank(ctx, session, session.directory + existing.value_or(cleaned + session.extension));
    return;
  }
}

}  // namespace pk
