/*
 * Turns the options column of the preset page into a selector whose entries each open the option
 * page at the same index in kOptionPages. The column is redrawn on every pass of the key loop, so
 * it comes back with its selection after a page closes. Keys the selector does not use go to the
 * page's history keys and then to the editor-wide keys.
 */
#include "editor/other_options_section.h"

#include <array>
#include <string_view>

#include "editor/edit_context.h"
#include "editor/editor_key.h"
#include "editor/option_pages.h"
#include "editor/preset_page.h"
#include "editor/preset_page_layout.h"
#include "editor/section_keys.h"
#include "ui/field_colours.h"
#include "ui/number_field.h"

namespace pk {
namespace {

constexpr int kNoEntry = -1;
constexpr int kEntryCount = static_cast<int>(kOptionsEntries.size());
// The page each entry opens, in entry order.
constexpr std::array<void (*)(EditContext&), kEntryCount> kOptionPages = {
    OtherPresetOptionsPage, ControllerOptionsPage1, ControllerOptionsPage2};

}  // namespace

void DrawOptionsColumn(EditContext& ctx, int selected) {
  Screen& screen = ctx.screen;
  SetTextColours(screen);
  int row = kOptionsFirstRow;
  for (const std::string_view line : kOptionsLines) {
    screen.MoveCursor(row++, kOptionsColumn);
    screen.PrintText(line);
  }
  if (selected == kNoEntry) return;
  const OptionsEntry& entry = kOptionsEntries[static_cast<std::size_t>(selected)];
  SetSelectedColours(screen);
  for (row = entry.firstRow; row <= entry.lastRow; ++row) {
    // Only the entry's rows are repainted, one column in, with each line's first and last
    // character cut off so those stay in text colours.
    const std::string_view line = kOptionsLines[static_cast<std::size_t>(row - kOptionsFirstRow)];
    screen.MoveCursor(row, kOptionsColumn + 1);
    screen.PrintText(line.substr(1, line.size() - 2));
  }
  SetTextColours(screen);
}

FieldExit OtherOptionsSection(EditContext& ctx, Key& pressed) {
  int selected = 0;
  for (;;) {
    DrawOptionsColumn(ctx, selected);
    pressed = ReadEditorKey(ctx);
    if (pressed == key::kTab || pressed == key::kDown) {
      selected = NextInRing(selected, FieldExit::Down, kEntryCount);
    } else if (pressed == key::kShiftTab || pressed == key::kUp) {
      selected = NextInRing(selected, FieldExit::Up, kEntryCount);
    } else if (pressed == key::kEsc || IsSectionChangeKey(pressed)) {
      // The column is drawn with no entry selected before leaving; pressed still holds the leaving
      // key for the caller.
      DrawOptionsColumn(ctx, kNoEntry);
      return pressed == key::kEsc ? FieldExit::Esc : FieldExit::Out;
    } else if (pressed == key::kEnter) {
      // Whatever key left the page, the selector waits for the next one.
      kOptionPages[static_cast<std::size_t>(selected)](ctx);
    } else if (!ServePageHistoryKey(ctx, pressed)) {
      ServeEditorWideKey(ctx, pressed);
    }
  }
}

}  // namespace pk
