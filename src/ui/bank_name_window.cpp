/*
 * Asks for the file name a bank is saved under. It loops through drawing the name window, editing
 * the field and checking what was typed. Each name is trimmed, stripped of blanks and upper-cased.
 * The bank's own name gives its own path back, and a name whose file already exists shows a
 * warning and must be confirmed by pressing Enter again. Any other name is joined to the directory
 * and the extension. NameOnDisk searches the directory so that an existing file is used under its
 * spelling on disk.
 */
#include "ui/bank_name_window.h"

#include <algorithm>
#include <iterator>

#include "base/text.h"
#include "platform/file_system.h"
#include "ui/message_window.h"
#include "ui/text_field.h"
#include "ui/ui_context.h"
#include "ui/window.h"

namespace pk {
namespace {

// The blank is one of the allowed characters, which is why blanks are removed from the name later.
constexpr std::string_view kNameCharacters =
    " _-1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kNameRow = 9;
constexpr int kNameColumn = 42;
constexpr int kTextColumn = 9;
// The window's inside ends one column after the extension; the frame then takes the last
// screen column at most.
constexpr int kLastInsideColumn = kScreenColumns - 1;

// Wide enough for the suggested name where the screen allows.
int FieldWidth(const BankNameQuestion& question) {
  // The max keeps widest from falling below shortestField, so the clamp below always gets a low
  // bound no greater than its high bound.
  const int widest =
      std::max(kLastInsideColumn - kNameColumn - static_cast<int>(question.extension.size()),
               question.shortestField);
  // A three-character suggestion with a shortestField of 8 still gives a field of 8.
  return std::clamp(static_cast<int>(question.suggested.size()), question.shortestField, widest);
}

void PrintAt(UiContext& ctx, int row, int column, std::string_view text) {
  ctx.screen.MoveCursor(row, column);
  ctx.screen.PrintText(text);
}

void DrawNameWindow(UiContext& ctx, const BankNameQuestion& question, int fieldWidth) {
  const ColourPair colours = ctx.screen.SetColours({0, 3});
  // The extension is printed right after the field, and the window's inside ends at the
  // extension's end.
  const int extensionColumn = kNameColumn + fieldWidth;
  const int right = extensionColumn + static_cast<int>(question.extension.size());
  // The inside starts one column before the prompt and covers two rows: the name row and the
  // escape line.
  DrawWindow(ctx.screen, ctx.terminal, ctx.clock, {kTextColumn - 1, kNameRow, right, kNameRow + 1},
             "Save File As",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Grow | WindowFlags::Shadow, colours});
  PrintAt(ctx, kNameRow, kTextColumn, question.prompt);
  ctx.screen.MoveCursor(kNameRow, extensionColumn);
  ctx.screen.PrintRaw(question.extension);
  PrintAt(ctx, kNameRow + 1, kTextColumn, question.escapeLine);
}

void DrawExistsWindow(UiContext& ctx) {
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
    // The first match is kept unless a later one is spelt exactly like name, which then takes its
    // place.
    if (!found || search.Found().name == name) found = search.Found().name;
  }
  return found;
}

}  // namespace

std::optional<std::string> AskBankName(UiContext& ctx, const BankNameQuestion& question) {
  const int width = FieldWidth(question);
  std::string name = question.suggested;
  // Padding fills the field with blanks to its width, and a longer suggestion is cut to fit.
  name.resize(static_cast<std::size_t>(width), ' ');
  std::string previous;
  for (;;) {
    DrawNameWindow(ctx, question, width);
    if (EditTextField(ctx, kNameCharacters, name, kNameRow, kNameColumn, 15, FieldExitKey::Enter) ==
        FieldExitKey::Esc) {
      return std::nullopt;
    }
    const std::string typed(TrimBlanks(name));
    // Typing " my bank " gives "MYBANK".
    const std::string cleaned = UpperCase(WithoutBlanks(typed));
    // A field of blanks only gives an empty name; after the message the loop draws the window
    // again.
    if (cleaned.empty()) {
      ShowMessage(ctx, "No name", "Type a name to save the bank under, or press Esc.");
      continue;
    }
    // Both the typed and the cleaned forms are compared, so the bank's own name matches whether or
    // not it was typed with blanks.
    if (!question.ownName.empty() && (SameIgnoringCase(typed, question.ownName) ||
                                      SameIgnoringCase(cleaned, question.ownName))) {
      return question.ownPath;
    }
    const auto existing = NameOnDisk(question.directory, cleaned + question.extension);
    // previous holds the last name warned about. The first Enter on an existing name shows the
    // warning, and a second Enter on the same name goes through. A different existing name is
    // warned about again.
    if (existing && cleaned != previous) {
      DrawExistsWindow(ctx);
      previous = cleaned;
      // The field is reset to the cleaned form, so the name shown is the one that would be saved.
      name = cleaned;
      name.resize(static_cast<std::size_t>(width), ' ');
      continue;
    }
    // An existing file keeps its spelling on disk, so it is overwritten instead of a second file
    // being made that differs only in case.
    return question.directory + existing.value_or(cleaned + question.extension);
  }
}

}  // namespace pk
